/*
 * Keeps the save's key/value properties in a list in memory and writes changes on to the database.
 * Public reads and writes call EnsureLoaded first, then look the key up with Find. SetData leads
 * to UpdateData for a known key and to InsertData for a new one. The database belongs to
 * PlayerManager and is fetched anew for each use; without it, changes stay in memory.
 */
#include "data/GamePropertiesManager.h"

#include "data/DataService.h"
#include "data/PlayerManager.h"

namespace quorvel::data {

GamePropertiesManager* GamePropertiesManager::GetInstance() {
    return shell::GameSession::Current().GetOrMake<GamePropertiesManager>(
        [] { return std::make_shared<GamePropertiesManager>(); });
}

DataService* GamePropertiesManager::Db() {
    auto* store = PlayerManager::GetInstance();
    return store ? store->ds.get() : nullptr;
}

// A direct call rereads the rows whatever loaded_ says and drops the cached entries.
void GamePropertiesManager::LoadData() {
    properties.clear();
    if (DataService* db = Db()) {
        for (auto& row : db->GetAll<GamePropertyDB>()) properties.push_back(std::make_shared<GamePropertyDB>(row));
    }
    loaded_ = true;
}

void GamePropertiesManager::EnsureLoaded() {
    if (!loaded_) LoadData();
}

// The first match wins, and a missing key matches only an entry whose key is also missing.
std::shared_ptr<GamePropertyDB> GamePropertiesManager::Find(const std::optional<std::string>& key) const {
    for (const auto& p : properties) {
        if (p->pKey == key) return p;
    }
    return nullptr;
}

std::optional<std::string> GamePropertiesManager::GetValue(const std::string& key,
                                                           const std::optional<std::string>& defaultValue) {
    EnsureLoaded();
    // A stored key with no value returns that missing value, not the default.
    if (auto p = Find(key)) return p->pValue;
    return defaultValue;
}

std::optional<std::string> GamePropertiesManager::GetOrInsertValue(const std::string& key,
                                                                   const std::optional<std::string>& defaultValue) {
    EnsureLoaded();
    if (auto p = Find(key)) return p->pValue;
    GamePropertyDB row;
    row.pKey = key;
    row.pValue = defaultValue;
    InsertData(row);
    return defaultValue;
}

void GamePropertiesManager::SetData(const GamePropertyDB& pros) {
    EnsureLoaded();
    auto entry = Find(pros.pKey);
    if (!entry) {
        InsertData(pros);
        return;
    }
    entry->pValue = pros.pValue;
    UpdateData(*entry);
}

void GamePropertiesManager::UpdateData(const GamePropertyDB& prop) {
    EnsureLoaded();
    auto entry = Find(prop.pKey);
    if (!entry) {
        InsertData(prop);
        return;
    }
    // The cache changes first, so reads see the new value even without a database.
    entry->pValue = prop.pValue;
    DataService* db = Db();
    if (!db) return;
    // A cached key whose row is not stored (a lost insert) is inserted now.
    if (!db->Update(prop)) {
        GamePropertyDB row = prop;
        // The lookup keeps a failed update of an existing row from inserting its key twice.
        if (!db->GetById<GamePropertyDB>(prop.pKey.value_or(""))) db->Insert(row);
    }
}

void GamePropertiesManager::InsertData(const GamePropertyDB& prop) {
    EnsureLoaded();
    auto entry = std::make_shared<GamePropertyDB>(prop);
    // Duplicates are not checked here; callers look the key up first.
    properties.push_back(entry);
    if (DataService* db = Db()) db->Insert(*entry);
}

}  // namespace quorvel::data

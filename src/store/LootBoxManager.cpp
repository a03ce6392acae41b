/*
 * Loads the loot-box definitions from a text asset and mirrors the stored counter rows in a map
 * keyed by box id. A row got from CounterRow is the shared object in that map, so a change to it
 * is seen at once in memory but reaches the database only through SaveLootBoxDbModel. Without a
 * data service the map still works and nothing is stored.
 */
#include "store/LootBoxManager.h"

#include "data/DataService.h"
#include "data/FileUtils.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "data/PlayerManager.h"

namespace quorvel::store {

LootBoxManager* LootBoxManager::GetInstance() {
    if (auto* found = shell::GameSession::Current().Find<LootBoxManager>()) return found;
    auto keep = std::make_shared<LootBoxManager>();
    // A GetInstance call made while Init runs then finds this object instead of creating a second
    // one.
    shell::GameSession::Current().Set(keep);  // published before loading
    keep->Init();
    return keep.get();
}

void LootBoxManager::Init() {
    listLootBoxes = data::FileUtils::LoadJsonFileWithtextAsset<data::ListTreaSureModelSave>(
        data::GameDataManager::Assets().GetTreasureBox(), "TreasureBox");
    GetlistLootBoxDbModel();
}

void LootBoxManager::GetlistLootBoxDbModel() {
    ds = data::PlayerManager::GetInstance()->ds;
    // Cleared before the service check, so no earlier rows linger without a service. Of several
    // rows with one id, the last one read is kept.
    listLootBoxDBModel.clear();
    if (!ds) return;
    for (auto& row : ds->GetAll<data::LootBoxDBModel>()) {
        listLootBoxDBModel[row.id] = std::make_shared<data::LootBoxDBModel>(row);
    }
}

std::shared_ptr<data::TreaSureModel> LootBoxManager::GetTreaSureModelWithID(int id) const {
    for (const auto& box : listLootBoxes.listTreaSureModel) {
        if (box && box->id == id) return box;
    }
    return nullptr;
}

std::shared_ptr<data::LootBoxDBModel> LootBoxManager::CounterRow(int id) {
    auto it = listLootBoxDBModel.find(id);
    // A null entry is replaced like a missing one, so the result is never null.
    if (it == listLootBoxDBModel.end() || !it->second) {
        auto row = std::make_shared<data::LootBoxDBModel>();
        row->id = id;
        it = listLootBoxDBModel.insert_or_assign(id, row).first;
    }
    return it->second;
}

int LootBoxManager::SaveLootBoxDbModel(const data::LootBoxDBModel& row) {
    if (!ds) return 0;
    int matches = 0;
    for (const auto& stored : ds->GetAll<data::LootBoxDBModel>()) {
        if (stored.id == row.id) ++matches;
    }
    data::LootBoxDBModel copy = row;
    if (matches == 1) {
        ds->Update(copy);
    } else {
        ds->Insert(copy);
    }
    return 0;
}

void LootBoxManager::ResetData() {
    for (auto& [id, row] : listLootBoxDBModel) {
        if (!row) continue;
        row->numbOpen = 0;
        row->numbMediumOpen = 0;
        row->numbHardOpen = 0;
        row->numbSuperHardOpen = 0;
        SaveLootBoxDbModel(*row);
    }
}

}  // namespace quorvel::store

/*
 * Moves the player's rows between the SQLite tables and shared objects in memory. Loads read the
 * database at once, while most saves are jobs on the main work queue that write whatever the
 * shared row holds when they run. GetInstance opens the database before handing the store out;
 * SetPlayerData then supplies the profile that GetPlayerData compares the statistics with. The
 * roster in GameDataManager is a separate in-memory view, reached through static helpers that
 * return null or 0 when it is absent.
 */
#include "data/PlayerManager.h"

#include <algorithm>
#include <limits>
#include <set>
#include <type_traits>

#include "data/BossHunterDBModel.h"
#include "data/BossHunterDetailModel.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/PackSaleOffDBModel.h"
#include "data/PlayerData.h"
#include "data/SaveGameQuorvelManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WorkQueue.h"

namespace quorvel::data {

namespace {

void Notify(const char* tableName) { SaveGameQuorvelManager::NotifyChange(tableName); }

}  // namespace

// --- The in-memory roster (the static-data manager's player data) ---------------

namespace {

// Looked up again on each call and borrowed from the manager, so the pointer must not be kept
// after the session's manager is replaced. Callers have to handle null.
PlayerData* Roster() {
    auto* manager = shell::GameSession::Current().Find<GameDataManager>();
    return manager ? manager->playerData.get() : nullptr;
}

}  // namespace

std::shared_ptr<MainHeroesDBModel> PlayerManager::OwnedMainHero(int heroID) {
    auto* roster = Roster();
    if (!roster) return nullptr;
    auto it = roster->listMainHeroesDB.find(heroID);
    return it == roster->listMainHeroesDB.end() ? nullptr : it->second;
}

// Clears the flag in both the row and its linked item model so the two agree. Only memory changes:
// the caller has to save the returned row. Null means no such piece is owned.
std::shared_ptr<ItemsDBModel> PlayerManager::UnequipOwnedItem(int counterId) {
    auto* roster = Roster();
    if (!roster) return nullptr;
    auto it = roster->listAllItemsDB.find(counterId);
    if (it == roster->listAllItemsDB.end() || !it->second) return nullptr;
    it->second->equip = 0;
    if (it->second->_itemModel) it->second->_itemModel->equip = 0;
    return it->second;
}

std::shared_ptr<PlayerDataModel> PlayerManager::RosterProfile() {
    auto* roster = Roster();
    return roster ? roster->_playerdata : nullptr;
}

// Targets 0 and 1 count main and support characters, and target 2 is the star total, which comes
// from the stage manager and so works without a roster.
int PlayerManager::RosterGatherCount(int target) {
    auto* roster = Roster();
    switch (target) {
        case 0: return roster ? static_cast<int>(roster->listMainCharacter.listCharacters.size()) : 0;
        case 1: return roster ? static_cast<int>(roster->listSupportCharacter.listCharacters.size()) : 0;
        case 2: return RosterTotalStar();
        default: return 0;
    }
}

int PlayerManager::RosterTotalStar() {
    GameStageManager* stages = GameStageManager::GetInstance();
    return stages ? stages->TotalStar : 0;
}

// Target 0 looks at main characters and any other value at support characters. Evolution levels 2,
// 3 and 5 with rank 3 give 2; null entries are skipped.
int PlayerManager::RosterEvolvedCount(int target, int rank) {
    auto* roster = Roster();
    if (!roster) return 0;
    const auto& list =
        target == 0 ? roster->listMainCharacter.listCharacters : roster->listSupportCharacter.listCharacters;
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [rank](const auto& hero) { return hero && hero->evolutionLevel >= rank; }));
}

PlayerManager::PlayerManager() = default;
PlayerManager::~PlayerManager() = default;

// --- Life cycle ------------------------------------------------------------

PlayerManager* PlayerManager::GetInstance() {
    shell::GameSession& session = shell::GameSession::Current();
    if (PlayerManager* found = session.Find<PlayerManager>()) return found;
    auto store = std::make_shared<PlayerManager>();
    // The store keeps a weak reference to itself, so that queued jobs can hold it alive without
    // the store owning itself.
    store->self_ = store;
    // Registered before Initialize, so a GetInstance call made while that runs finds this store
    // instead of building a second one.
    session.Set(store);
    try {
        store->Initialize();
    } catch (...) {
        // A save that cannot be opened leaves no half-made store behind.
        if (session.Find<PlayerManager>() == store.get()) session.Set<PlayerManager>(nullptr);
        // The caller still sees the failure, and with the slot emptied the next GetInstance call
        // starts again from nothing.
        throw;
    }
    return store.get();
}

void PlayerManager::Initialize() {
    // The day is stored here, and GetCurrentDate and TodayText format this stored value without
    // asking the clock again.
    _currentDate = engine::WallClock::Today();
    ds = std::make_shared<DataService>(DB_NAME);
    ds->InitTable();
    // The change hooks must be reachable before the first write of the run.
    if (!SaveGameQuorvelManager::GetInstance() && engine::Engine::Current()) {
        // Made only when an engine is running and no hook object exists yet. It is kept across
        // scene loads because saves go on in later scenes.
        engine::GameObject* go = engine::GameObject::Create("SaveGameQuorvelManager");
        go->AddComponent<SaveGameQuorvelManager>();
        engine::DontDestroyOnLoad(go);
    }
}

// With an empty table this returns a default profile that is not stored yet; SetPlayerData is what
// inserts it.
std::shared_ptr<PlayerDataModel> PlayerManager::GetSavePlayerDataModel() {
    if (auto row = ds->First<PlayerDataModel>()) return std::make_shared<PlayerDataModel>(std::move(*row));
    return std::make_shared<PlayerDataModel>();
}

void PlayerManager::SetPlayerData(std::shared_ptr<PlayerDataModel> player) {
    _playerdata = std::move(player);
    UpdateQuestClaimList();
    UpdateDailyQuestClaimList();
    // Inserts only into an empty table. A stored profile is not overwritten here; later changes
    // reach it through SavePlayerData.
    if (_playerdata && !ds->First<PlayerDataModel>()) ds->Insert(*_playerdata);
}

// The default row is inserted on the first load because the queued save of this row only updates,
// and so needs a stored row to work on.
std::shared_ptr<PlayerSaveLoginDBModel> PlayerManager::GetPlayerSaveLoginDBModel() {
    if (auto row = ds->First<PlayerSaveLoginDBModel>())
        return std::make_shared<PlayerSaveLoginDBModel>(std::move(*row));
    auto row = std::make_shared<PlayerSaveLoginDBModel>();
    ds->Insert(*row);
    return row;
}

std::shared_ptr<GameStatsDBModel> PlayerManager::GetGameStatsDBModel() {
    if (auto row = ds->First<GameStatsDBModel>()) return std::make_shared<GameStatsDBModel>(std::move(*row));
    auto row = std::make_shared<GameStatsDBModel>();
    row->id = 1;
    row->dayActive = 1;
    ds->Insert(*row);
    return row;
}

// Call this after SetPlayerData: without a profile the active-day correction is skipped. It also
// replaces the list of worn counter ids, built from the slots of the stored allies and main
// heroes.
void PlayerManager::GetPlayerData() {
    _playerSaveLoginDBModel = GetPlayerSaveLoginDBModel();
    _gameStatsDBModel = GetGameStatsDBModel();
    // Raises the count but does not lower it: 3 active days with login day 7 become 7, while 9
    // stay 9.
    if (_playerdata && _gameStatsDBModel->dayActive < _playerdata->loginDay) {
        _gameStatsDBModel->dayActive = _playerdata->loginDay;
    }
    listAlliesHeroes = GetListAllyHeroes();
    listItemEquip.clear();
    auto addEquipped = [this](int weapon, int armor, int artifact) {
        for (int id : {weapon, armor, artifact}) {
            // Slots hold item counter ids; 0 or less is not counted as a worn piece.
            if (id > 0) listItemEquip.push_back(id);
        }
    };
    for (const auto& [index, ally] : listAlliesHeroes)
        addEquipped(ally->itemWeapon, ally->itemArmor, ally->itemArtifact);
    for (const auto& hero : ds->GetAll<MainHeroesDBModel>())
        addEquipped(hero.itemWeapon, hero.itemArmor, hero.itemArtifact);
    UpdateQuestDatabase();
}

// --- Loads -------------------------------------------------------------------

std::map<int, std::shared_ptr<MainHeroesDBModel>> PlayerManager::GetListMainHeroes() {
    std::map<int, std::shared_ptr<MainHeroesDBModel>> heroes;
    for (auto& row : ds->GetAll<MainHeroesDBModel>()) {
        // The key is copied first because the right side of the assignment is evaluated before the
        // subscript and moves the row away. If two rows share a charID, the later one stays.
        const int key = row.charID;
        heroes[key] = std::make_shared<MainHeroesDBModel>(std::move(row));
    }
    return heroes;
}

// Keys the allies by indexHero and gives a free index to rows that have 0. Stored indexes 0, 1, 0,
// 3 become 2, 1, 4, 3. The table is rewritten only if an index was filled in.
std::map<int, std::shared_ptr<AllyHeroesDBModel>> PlayerManager::GetListAllyHeroes() {
    std::map<int, std::shared_ptr<AllyHeroesDBModel>> allies;
    std::vector<AllyHeroesDBModel> rows = ds->GetAll<AllyHeroesDBModel>();
    if (rows.empty()) return allies;

    // All indexes in use are gathered before any is handed out; otherwise a new index could
    // collide with a row further down and replace it in the map.
    std::set<int> held;
    for (const auto& row : rows) {
        if (row.indexHero != 0) held.insert(row.indexHero);
    }
    int next = 1;
    bool repaired = false;
    for (auto& row : rows) {
        if (row.indexHero == 0) {
            while (held.count(next)) ++next;
            row.indexHero = next;
            held.insert(next);
            ++next;
            repaired = true;
        }
        // Brings 0 and negative levels up to 1. On its own this does not trigger a rewrite, so the
        // stored value may stay as it was.
        if (row.evolutionLevel <= 1) row.evolutionLevel = 1;
        allies[row.indexHero] = std::make_shared<AllyHeroesDBModel>(row);
    }
    if (!repaired) return allies;

    // Rewrite the table with the new indexes: drop, create and insert in one
    // transaction, so an error (or a kill) leaves the stored allies as they were.
    try {
        engine::SqliteConnection& conn = ds->Conn();
        conn.RunInTransaction([&] {
            conn.DropTable<AllyHeroesDBModel>();
            conn.CreateTable<AllyHeroesDBModel>();
            for (const auto& [index, ally] : allies) conn.Insert(*ally);
        });
    } catch (const std::exception& e) {
        // The failure is logged and not passed on. The caller still gets the map with its new
        // indexes, and as the table keeps its zeros, the next load tries the repair again.
        engine::Log::Error(std::string("[DB] RepairAllyIndex<AllyHeroesDBModel> failed: ") + e.what());
    }
    return allies;
}

// Works out each item's equip flag from the hero and ally slots instead of using the stored flag.
// As a side effect it refreshes the ally list, the main hero list and the worn ids; with no items
// it returns before touching them.
std::map<int, std::shared_ptr<ItemsDBModel>> PlayerManager::LoadAllItems() {
    std::map<int, std::shared_ptr<ItemsDBModel>> items;
    std::vector<ItemsDBModel> rows = ds->GetAll<ItemsDBModel>();
    if (rows.empty()) return items;

    listAlliesHeroes = GetListAllyHeroes();
    listItemEquip.clear();
    auto addEquipped = [this](int weapon, int armor, int artifact) {
        for (int id : {weapon, armor, artifact}) {
            if (id > 0) listItemEquip.push_back(id);
        }
    };
    for (const auto& [index, ally] : listAlliesHeroes)
        addEquipped(ally->itemWeapon, ally->itemArmor, ally->itemArtifact);
    listMainHeroes.clear();
    for (auto& hero : ds->GetAll<MainHeroesDBModel>()) {
        addEquipped(hero.itemWeapon, hero.itemArmor, hero.itemArtifact);
        listMainHeroes.push_back(std::make_shared<MainHeroesDBModel>(std::move(hero)));
    }
    // Must follow both slot loops, since the worn list has to be complete. If a hero's itemWeapon
    // is 12, the row with counterID 12 gets equip 1, and a row found in no slot gets 0.
    for (auto& row : rows) {
        const bool worn = std::find(listItemEquip.begin(), listItemEquip.end(), row.counterID) != listItemEquip.end();
        row.equip = worn ? 1 : 0;
        const int key = row.counterID;
        items[key] = std::make_shared<ItemsDBModel>(std::move(row));
    }
    return items;
}

// An empty table is reported as nullopt, so a returned vector holds at least one craft.
std::optional<std::vector<std::shared_ptr<CraftDBModel>>> PlayerManager::GetListCraft() {
    std::vector<CraftDBModel> rows = ds->GetAll<CraftDBModel>();
    if (rows.empty()) return std::nullopt;
    std::vector<std::shared_ptr<CraftDBModel>> out;
    for (auto& row : rows) out.push_back(std::make_shared<CraftDBModel>(std::move(row)));
    return out;
}

// Answers from the roster in memory without reading the database; null when the hero is not owned
// or there is no roster.
std::shared_ptr<MainHeroesDBModel> PlayerManager::GetMainHeroWithID(int heroID) { return OwnedMainHero(heroID); }

void PlayerManager::UpdateAllyData() { listAlliesHeroes = GetListAllyHeroes(); }

// Deletes at once, unlike ResetData, which queues its deletes.
void PlayerManager::ResetAllyDataAsNew() {
    listAlliesHeroes.clear();
    ds->DeleteAll<AllyHeroesDBModel>();
}

// Counts owned allies, not distinct kinds: two allies with charID 7 add 2. Entries must not be
// null.
int PlayerManager::GetNumbAlliesEpic() const {
    return static_cast<int>(std::count_if(listAlliesHeroes.begin(), listAlliesHeroes.end(),
                                          [](const auto& entry) { return entry.second->charID > 5; }));
}

std::string PlayerManager::GetCurrentDate() const { return _currentDate.Format(DATE_FORMAT); }

std::string PlayerManager::TodayText() const { return _currentDate.Format(DATE_FORMAT); }

// --- Queued writes ------------------------------------------------------------

template <class T, class KeyFn>
void PlayerManager::QueueUpsert(std::shared_ptr<T> row, KeyFn key, const char* tableName) {
    if (!row) return;
    std::shared_ptr<DataService> db = ds;
    // The job shares ownership of the row and the database, so both outlive the caller. Field
    // changes made between this call and the run are written too. If a new row is queued twice,
    // the second job finds the first one's insert and updates it.
    engine::WorkQueue::Main().Enqueue([db, row, key, tableName] {
        // Decided when the job runs: exactly one stored row with the key -> update.
        if (db->GetById<T>(key(*row))) {
            db->Update(*row);
        } else {
            db->Insert(*row);
        }
        Notify(tableName);
    });
}

// The pointer to member picks which single-row table is saved, so one routine serves the profile,
// login and statistics rows. It only updates: the row must already have been inserted by
// SetPlayerData or by the matching load. A null notice means no change notification is sent.
template <class Row>
void PlayerManager::QueueSingleRow(std::shared_ptr<Row> PlayerManager::*field, const char* notice) {
    // The job reads the store's row when it runs (nothing while it is not
    // loaded); a store not held by GetInstance saves the row it holds now.
    std::shared_ptr<PlayerManager> self = self_.lock();
    std::shared_ptr<Row> snapshot = self ? nullptr : this->*field;
    std::shared_ptr<DataService> db = ds;
    engine::WorkQueue::Main().Enqueue([self, snapshot, db, field, notice] {
        // Reading the field now means that a row object replaced after the call is the one saved,
        // not the one held when the save was asked for.
        std::shared_ptr<Row> row = self ? (*self).*field : snapshot;
        if (!row || !db) return;
        // The database monitor is held across the update and the notification, until the job ends.
        std::lock_guard lock(db->monitor());
        if constexpr (std::is_same_v<Row, PlayerSaveLoginDBModel>) {
            // The session token lives in memory only: the stored column stays NULL.
            PlayerSaveLoginDBModel stored = *row;
            // Cleared on a copy, so the live row keeps its key for the rest of the run.
            stored.sessionKey.reset();
            db->Update(stored);
        } else {
            db->Update(*row);
        }
        if (notice) Notify(notice);
    });
}

void PlayerManager::SavePlayerData() { QueueSingleRow(&PlayerManager::_playerdata, "PlayerDataModel"); }

void PlayerManager::SavePlayerSaveLoginDBModel() { QueueSingleRow(&PlayerManager::_playerSaveLoginDBModel, nullptr); }

void PlayerManager::SaveGameStats() { QueueSingleRow(&PlayerManager::_gameStatsDBModel, nullptr); }

// Returns before anything is written, and the 0 says nothing about the outcome. The same goes for
// the ally, item and craft saves.
int PlayerManager::SaveMainHeroes(std::shared_ptr<MainHeroesDBModel> hero) {
    QueueUpsert(
        std::move(hero), [](const MainHeroesDBModel& r) { return r.charID; }, "MainHeroesDBModel");
    return 0;
}

// Has a job of its own instead of QueueUpsert because the evolution level is corrected just before
// writing. The row is shared, so the holder in memory sees the corrected level as well.
int PlayerManager::SaveAllyHeroes(const std::shared_ptr<AllyHeroesDBModel>& hero) {
    if (!hero) return 0;
    std::shared_ptr<DataService> db = ds;
    engine::WorkQueue::Main().Enqueue([db, hero] {
        if (hero->evolutionLevel <= 0) hero->evolutionLevel = 1;
        if (db->GetById<AllyHeroesDBModel>(hero->indexHero)) {
            db->Update(*hero);
        } else {
            db->Insert(*hero);
        }
        Notify("AllyHeroesDBModel");
    });
    return 0;
}

int PlayerManager::SaveItems(std::shared_ptr<ItemsDBModel> items) {
    QueueUpsert(
        std::move(items), [](const ItemsDBModel& r) { return r.counterID; }, "ItemsDBModel");
    return 0;
}

int PlayerManager::SaveCraft(std::shared_ptr<CraftDBModel> craft) {
    QueueUpsert(
        std::move(craft), [](const CraftDBModel& r) { return r.id; }, "CraftDBModel");
    return 0;
}

// Takes off the ally's three items before deleting its row, since otherwise the roster would still
// flag them as worn by an ally that is gone. The slots are read when the job runs.
void PlayerManager::RemoveAllyHeroes(const std::shared_ptr<AllyHeroesDBModel>& hero,
                                     const CharacterModel* /*heroRemoveModel*/) {
    if (!hero) return;
    std::shared_ptr<DataService> db = ds;
    std::shared_ptr<PlayerManager> self = self_.lock();
    engine::WorkQueue::Main().Enqueue([db, hero, self] {
        for (int counterId : {hero->itemWeapon, hero->itemArmor, hero->itemArtifact}) {
            if (counterId <= 0) continue;
            // SaveItems queues a further job, so the item rows are written separately from the
            // ally's deletion. Without a store to save through, the flag changes in memory only.
            if (auto item = UnequipOwnedItem(counterId); item && self) self->SaveItems(item);
        }
        // Straight to the connection: an error here ends the queue pass.
        engine::SqliteConnection& conn = db->Conn();
        if (conn.Find<AllyHeroesDBModel>(hero->indexHero)) {
            conn.DeleteByKey<AllyHeroesDBModel>(hero->indexHero);
            Notify("AllyHeroesDBModel");
        }
    });
}

// The caller lowers numb first. With 3 left the stored row is updated, with 0 or less it is
// deleted, and a row that is not stored is neither inserted nor announced.
void PlayerManager::RemoveItems(const std::shared_ptr<ItemsDBModel>& items) {
    if (!items) return;
    std::shared_ptr<DataService> db = ds;
    engine::WorkQueue::Main().Enqueue([db, items] {
        engine::SqliteConnection& conn = db->Conn();
        if (!conn.Find<ItemsDBModel>(items->counterID)) return;
        if (items->numb <= 0) {
            conn.DeleteByKey<ItemsDBModel>(items->counterID);
        } else {
            db->Update(*items);
        }
        Notify("ItemsDBModel");
    });
}

// Runs immediately rather than through the queue, and sends the notice only if a row was there to
// delete.
void PlayerManager::RemoveCraft(const std::shared_ptr<CraftDBModel>& craft) {
    if (!craft) return;
    engine::SqliteConnection& conn = ds->Conn();
    if (conn.Find<CraftDBModel>(craft->id)) {
        conn.DeleteByKey<CraftDBModel>(craft->id);
        Notify("CraftDBModel");
    }
}

// Empties the hero, item, ally, craft, quest, statistics, pack and boss hunter tables in a queued
// job; the profile and login tables are not among them. The store is then dropped from the session
// and the next GetInstance builds a fresh one, so pointers it returned earlier must not be kept
// across a reset.
void PlayerManager::ResetData() {
    std::shared_ptr<DataService> db = ds;
    // Held weakly, so a waiting reset does not keep alive a store that has been replaced in the
    // meantime.
    std::weak_ptr<PlayerManager> me = self_;
    engine::WorkQueue::Main().Enqueue([db, me] {
        db->DeleteAll<MainHeroesDBModel>();
        db->DeleteAll<ItemsDBModel>();
        db->DeleteAll<AllyHeroesDBModel>();
        db->DeleteAll<CraftDBModel>();
        db->DeleteAll<PlayerQuestData>();
        db->DeleteAll<GameStatsDBModel>();
        db->DeleteAll<PackSaleOffDBModel>();
        db->DeleteAll<BossHunterDBModel>();
        db->DeleteAll<BossHunterDetailModel>();
        // Drop this store only; a newer one made since stays.
        shell::GameSession& session = shell::GameSession::Current();
        if (auto mine = me.lock(); mine && session.Find<PlayerManager>() == mine.get())
            session.Set<PlayerManager>(nullptr);
    });
}

// The hero's row changes at once and its save is queued, so the database lags behind memory until
// the job runs. Only the hero is saved here; storing the items' own rows is left to the caller.
void PlayerManager::EquipItem(const std::shared_ptr<MainHeroesDBModel>& hero, const ItemModel* newItem,
                              const ItemModel* curItem) {
    if (!hero) return;
    hero->EquipItem(newItem, curItem);
    SaveMainHeroes(hero);
}

void PlayerManager::EquipItem(const std::shared_ptr<AllyHeroesDBModel>& ally, const ItemModel* newItem,
                              const ItemModel* curItem) {
    if (!ally) return;
    ally->EquipItem(newItem, curItem);
    SaveAllyHeroes(ally);
}

void PlayerManager::UnEquipItem(const std::shared_ptr<MainHeroesDBModel>& hero, const ItemModel* curItem) {
    if (!hero) return;
    hero->UnEquipItem(curItem);
    SaveMainHeroes(hero);
}

// Goes through SaveAllyHeroes, so taking an item off also stores any evolution level corrected
// there.
void PlayerManager::UnEquipItem(const std::shared_ptr<AllyHeroesDBModel>& ally, const ItemModel* curItem) {
    if (!ally) return;
    ally->UnEquipItem(curItem);
    SaveAllyHeroes(ally);
}

}  // namespace quorvel::data

/*
 * Keeps campaign progress in per-zone maps and in the database, and moves the player on from zone
 * to zone. GetInstance creates the store and loads the cache; callers then take a row from
 * GetGameStage, change it and pass it to SaveGameStage. Saving compares against freshly read rows,
 * not the cache, and reports each changed table through Notify. GetNextLevel and CheckGameStage
 * also change the player's profile held by PlayerManager.
 */
#include "data/GameStageManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/CraftDBModel.h"
#include "data/DataService.h"
#include "data/GameDataManager.h"
#include "data/PlayerManager.h"
#include "data/SaveGameQuorvelManager.h"
#include "engine/Log.h"

namespace quorvel::data {

namespace {

void Notify(const char* table) { SaveGameQuorvelManager::NotifyChange(table); }

}  // namespace

GameStageManager* GameStageManager::GetInstance() {
    if (auto* found = shell::GameSession::Current().Find<GameStageManager>()) return found;
    auto keep = std::make_shared<GameStageManager>();
    shell::GameSession::Current().Set(keep);  // published before loading
    keep->ds = PlayerManager::GetInstance()->ds;
    keep->GetListGameStage();
    return keep.get();
}

// Zones count from 1 and the array from 0, so zone 1 is index 0. A zone outside 1 to 10 gives
// null, which callers must handle.
std::map<int, std::shared_ptr<GameStageDBModel>>* GameStageManager::ZoneMap(int zoneID) {
    if (zoneID < 1 || zoneID > kZones) return nullptr;
    return &listStage[static_cast<size_t>(zoneID - 1)];
}

const std::map<int, std::shared_ptr<GameStageDBModel>>* GameStageManager::ZoneMap(int zoneID) const {
    if (zoneID < 1 || zoneID > kZones) return nullptr;
    return &listStage[static_cast<size_t>(zoneID - 1)];
}

void GameStageManager::GetListGameStage() {
    if (!ds) return;
    for (auto& zone : ds->GetAll<ZoneDBModel>()) listZoneID[zone.zoneID] = std::make_shared<ZoneDBModel>(zone);
    TotalStar = 0;
    // Stars of every stored row count towards TotalStar, while the maps keep only the last row of
    // a level and skip zones out of range.
    for (auto& row : ds->GetAll<GameStageDBModel>()) {
        TotalStar += row.numbStar;
        if (auto* map = ZoneMap(row.zoneID)) (*map)[row.stageID] = std::make_shared<GameStageDBModel>(row);
    }
}

std::shared_ptr<GameStageDBModel> GameStageManager::GetGameStage(int zoneID, int stageID) {
    auto* map = ZoneMap(zoneID);
    if (map) {
        auto it = map->find(stageID);
        if (it != map->end() && it->second) return it->second;
    }
    // The new row has id 0, which SaveGameStage later replaces if the level is already stored. For
    // a zone out of range nothing is cached, so each call returns a separate row.
    auto row = std::make_shared<GameStageDBModel>();
    row->stageID = stageID;
    row->zoneID = zoneID;
    if (map) (*map)[stageID] = row;
    return row;
}

// Takes the largest id in both cache and database plus one: ids 3 and 7 give 8, and no rows give
// 1.
int GameStageManager::NextZoneRowId() const {
    int largest = 0;
    for (const auto& [zone, row] : listZoneID) {
        if (row) largest = std::max(largest, row->id);
    }
    if (ds) {
        for (const auto& row : ds->GetAll<ZoneDBModel>()) largest = std::max(largest, row.id);
    }
    return largest + 1;
}

void GameStageManager::SaveGameStage(const std::shared_ptr<GameStageDBModel>& gameStage) {
    if (!gameStage || !ds) return;
    // The pointer to the matching row points into this list, so the list must outlive its last use
    // below.
    const auto rows = ds->GetAll<GameStageDBModel>();
    const GameStageDBModel* stored = nullptr;
    int matches = 0;
    for (const auto& row : rows) {
        if (row.zoneID == gameStage->zoneID && row.stageID == gameStage->stageID) {
            ++matches;
            // The cache keeps the last stored row of a level; so does this.
            stored = &row;
        }
    }
    if (matches == 0) {
        ds->Insert(*gameStage);
        Notify("GameStageDBModel");
        // A first save ends here; the zone row is touched only when the level was already stored.
        return;
    }
    // One or more stored rows: update, never insert another.
    bool ownRow = false;
    // With several stored rows for one level, a row that already carries one of their ids keeps
    // it. Otherwise it takes the last match: stored ids 4 and 9 with an incoming id of 0 give 9.
    for (const auto& row : rows) {
        if (row.id == gameStage->id && row.zoneID == gameStage->zoneID && row.stageID == gameStage->stageID) {
            ownRow = true;
        }
    }
    if (!ownRow) gameStage->id = stored->id;
    ds->Update(*gameStage);
    Notify("GameStageDBModel");

    auto zoneIt = listZoneID.find(gameStage->zoneID);
    if (zoneIt == listZoneID.end() || !zoneIt->second) {
        auto zone = std::make_shared<ZoneDBModel>();
        zone->id = NextZoneRowId();
        zone->stageID = gameStage->stageID;
        zone->zoneID = gameStage->zoneID;
        ds->Insert(*zone);
        listZoneID[zone->zoneID] = zone;
        Notify("ZoneDBModel");
        return;
    }
    auto& zone = zoneIt->second;
    // Zone progress only moves forward and needs at least one star, so replaying stage 3 leaves a
    // zone at stage 5 unchanged.
    if (gameStage->numbStar >= 1 && zone->stageID < gameStage->stageID) {
        zone->stageID = gameStage->stageID;
        ds->Update(*zone);
        Notify("ZoneDBModel");
    }
}

void GameStageManager::SaveZoneDbModel(const std::shared_ptr<ZoneDBModel>& zoneDBModel) {
    if (!zoneDBModel || !ds) return;
    ds->Update(*zoneDBModel);
    Notify("ZoneDBModel");
}

// Looks for the next stage in the zone, then for stage 1 of each following zone. After stage 10 of
// zone 2 it asks for stage 11, finds none, and tries zone 3 stage 1.
std::shared_ptr<LevelSaveModel> GameStageManager::GetNextLevel(int stageId, int zoneID) {
    auto* data = GameDataManager::GetInstance();
    const auto& list = data->_listLevelSave;
    int wantedStage = stageId + 1;
    int zone = zoneID;
    while (true) {
        if (auto found = list.GetLevel(zone, wantedStage)) return found;
        zone += 1;
        if (zone > kZones) return nullptr;
        auto* store = PlayerManager::GetInstance();
        // Only a profile still behind the new zone is moved, so the 100 stamina is not granted
        // again when the call is repeated.
        if (store && store->_playerdata && store->_playerdata->zoneID < zone) {
            auto& profile = *store->_playerdata;
            profile.stageID = 0;
            profile.zoneID = zone;
            // The sum is made in 64 bits and capped, since adding 100 near the int maximum would
            // overflow.
            profile.stamina = static_cast<int>(
                std::min<int64_t>(static_cast<int64_t>(profile.stamina) + 100, std::numeric_limits<int>::max()));
            store->SavePlayerData();
        }
        wantedStage = 1;
    }
}

// Sums the cached rows, so unsaved star changes count here, unlike in the totals below, which read
// the database.
int GameStageManager::GetStarOnZone(int zoneID) const {
    const auto* map = ZoneMap(zoneID);
    if (!map) return 0;
    int sum = 0;
    for (const auto& [stage, row] : *map) sum += row ? row->numbStar : 0;
    return sum;
}

// Also refreshes the TotalStar field; without a database both become 0.
int GameStageManager::GetTotalStar() {
    int sum = 0;
    if (ds) {
        for (const auto& row : ds->GetAll<GameStageDBModel>()) sum += row.numbStar;
    }
    TotalStar = sum;
    return sum;
}

int GameStageManager::GetTotalStar(int zoneID) {
    int sum = 0;
    if (ds) {
        for (const auto& row : ds->GetAll<GameStageDBModel>()) {
            if (row.zoneID == zoneID) sum += row.numbStar;
        }
    }
    return sum;
}

void GameStageManager::CheckGameStage() {
    if (!ds) return;
    auto rows = ds->GetAll<GameStageDBModel>();
    // Stored rows are outside input: only levels of the campaign count.
    std::erase_if(rows, [](const GameStageDBModel& r) {
        return r.zoneID < 1 || r.zoneID > kZones || r.stageID < 1 || r.stageID > kStagesPerZone;
    });
    if (rows.empty()) return;
    // Zone outranks stage, so zone 3 stage 1 is further than zone 2 stage 10. The list must not be
    // empty, because the result is dereferenced at once.
    const auto furthest = *std::max_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.zoneID != b.zoneID ? a.zoneID < b.zoneID : a.stageID < b.stageID;
    });
    engine::Log::Debug("zoneID: " + std::to_string(furthest.zoneID));
    engine::Log::Debug("Stage: " + std::to_string(furthest.stageID));
    auto* store = PlayerManager::GetInstance();
    if (!store || !store->_playerdata) return;
    auto& profile = *store->_playerdata;
    // A profile already in the furthest zone keeps its stage.
    if (profile.zoneID == furthest.zoneID) return;
    profile.zoneID = furthest.zoneID;
    profile.stageID = furthest.stageID;
    // A finished zone puts the profile at the start of the next: zone 3 stage 10 becomes zone 4
    // stage 0, while zone 3 stage 4 is taken as it is. The change is made in memory; this method
    // does not save it.
    if (furthest.stageID >= kStagesPerZone) {
        if (furthest.zoneID < kZones) {
            profile.stageID = 0;
            profile.zoneID = furthest.zoneID + 1;
        } else {
            // The last level of the campaign: stay in zone 10 with all of it cleared.
            profile.zoneID = kZones;
            profile.stageID = kStagesPerZone;
        }
    }
}

void GameStageManager::ResetDailyPlay() {
    for (int zone = 1; zone <= kZones; ++zone) {
        // The loop stays within 1 to kZones, so ZoneMap cannot return null here.
        for (auto& [stage, row] : *ZoneMap(zone)) {
            if (!row) continue;
            row->dailyPlay = 0;
            if (ds) ds->Update(*row);
        }
    }
}

// Stage and craft rows are deleted, but zone rows stay and are set back to zero. Once the session
// lets go of this store, the next GetInstance call builds a new one and reads the database again.
void GameStageManager::ResetData() {
    if (ds) {
        ds->DeleteAll<GameStageDBModel>();
        ds->DeleteAll<CraftDBModel>();
    }
    for (auto& [zoneID, zone] : listZoneID) {
        if (!zone) continue;
        zone->treasureClaim = 0;
        zone->stageID = 0;
        zone->numbStage = 0;
        if (ds) ds->Update(*zone);
    }
    shell::GameSession::Current().Set<GameStageManager>(nullptr);  // last: this goes with it
}

}  // namespace quorvel::data

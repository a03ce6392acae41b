/*
 * Loads the castle definitions once per game session and joins them to the player's saved row.
 * GetInstance creates the store with definitions alone; GetCastleData must run before
 * curCastleModel and the line-ups hold anything. UpdateCastle writes a row back, and ResetData
 * saves a cleared row and then discards the store itself.
 */
#include "battle/CastleManager.h"

#include <algorithm>

#include "data/DataService.h"
#include "data/FileUtils.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "data/SaveGameQuorvelManager.h"
#include "engine/Log.h"
#include "shell/GameSession.h"

namespace quorvel::battle {

using data::GameDataManager;

std::shared_ptr<CastleLevelupModel> CastleModel::LevelRow(int castleLevel) const {
    if (listLevelUp.empty()) return nullptr;
    // Level 0 gives the first row, and level 99 in a table of 10 gives index 9. The empty table is
    // ruled out first because clamp needs an upper bound not below the lower.
    const int index = std::clamp(castleLevel - 1, 0, static_cast<int>(listLevelUp.size()) - 1);
    return listLevelUp[static_cast<size_t>(index)];
}

CastleManager* CastleManager::GetInstance() {
    if (auto* found = shell::GameSession::Current().Find<CastleManager>()) return found;
    auto made = std::make_shared<CastleManager>();
    // The store is registered before loading, so a failed load still leaves a usable store with no
    // definitions and is not tried again on the next call. The session owns it; callers get a
    // plain pointer.
    shell::GameSession::Current().Set(made);
    try {
        const data::GameTextAssets* assets = data::GameTextAssets::GetInstance();
        const std::string* text = assets ? assets->Get("gameCastle") : nullptr;
        made->listCastle = text ? data::FileUtils::LoadJsonFileWithtextAsset<ListCastle>(text, "gameCastle")
                                : data::FileUtils::LoadJsonFile<ListCastle>("data/gameCastle");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Castle definitions did not load: ") + e.what());
    }
    return made.get();
}

std::vector<int> CastleManager::SlotFields(const data::CastleDBModel& row) {
    // Left and right alternate, so the order must stay as it is: GetCastleData reads slot n from
    // index n - 1.
    return {row.leftHero1, row.rightHero1, row.leftHero2, row.rightHero2};
}

// The last stored row wins. With none, castle 1 at level 1 is used in memory and nothing is saved
// here.
void CastleManager::GetCastleData() {
    if (curCastleDBModel) return;
    auto* store = data::PlayerManager::GetInstance();
    std::vector<data::CastleDBModel> rows;
    if (store && store->ds) rows = store->ds->GetAll<data::CastleDBModel>();
    curCastleDBModel = std::make_shared<data::CastleDBModel>();
    if (rows.empty()) {
        curCastleDBModel->id = 1;
        curCastleDBModel->level = 1;
    } else {
        *curCastleDBModel = rows.back();
    }
    for (const auto& def : listCastle.listCastle) {
        if (def && def->castleId == curCastleDBModel->id) {
            curCastleModel = def;
            break;
        }
    }
    if (!curCastleModel) {
        engine::Log::Error("No castle definition for castle " + std::to_string(curCastleDBModel->id));
        // The stand-by model has an empty level table, so LevelRow returns null and the battle
        // falls back to a default row.
        curCastleModel = std::make_shared<CastleModel>();
    }
    // curCastleModel is the same object as the entry in listCastle, so the player's level is
    // written into the loaded definition.
    curCastleModel->level = std::max(1, curCastleDBModel->level);
    curCastleModel->slotCastle = curCastleDBModel->heroes.value_or("");

    auto* dm = GameDataManager::GetInstance();
    const int tutorialAllies[4] = {9, 6, 7, 8};
    for (int slot = 1; slot <= 4; ++slot)
        if (auto ally = dm->GetAlliesHeroWithID(tutorialAllies[slot - 1])) listSupportHeroTutorial[slot] = ally;

    const std::vector<int> fields = SlotFields(*curCastleDBModel);
    for (int slot = 1; slot <= 4; ++slot) {
        const int index = fields[static_cast<size_t>(slot - 1)];
        // A field of 0 or less marks an empty slot, and an id the roster does not know leaves the
        // slot out of the map.
        if (index <= 0 || !dm->playerData) continue;
        if (auto ally = dm->playerData->GetAlliesHeroWithID(index)) {
            ally->equip = true;
            listSupportHero[slot] = ally;
        }
    }
}

void CastleManager::UpdateCastle(const data::CastleDBModel& row) {
    auto* store = data::PlayerManager::GetInstance();
    if (!store || !store->ds) {
        engine::Log::Warning("No player store to save the castle in");
        return;
    }
    // A save that lost its castle row gets it back.
    data::CastleDBModel copy = row;
    if (store->ds->GetById<data::CastleDBModel>(row.id))
        store->ds->Update(copy);
    else
        store->ds->Insert(copy);
    // The change is announced after the write; without a database the early return skips it.
    data::SaveGameQuorvelManager::NotifyChange("CastleDBModel");
}

// If no row was bound, nothing is saved and the store is just dropped. Pointers taken from
// GetInstance before this call must not be used afterwards.
void CastleManager::ResetData() {
    if (curCastleDBModel) {
        auto& row = *curCastleDBModel;
        row.level = 1;
        row.heroes = "";
        row.leftHero1 = row.leftHero2 = row.rightHero1 = row.rightHero2 = 0;
        listSupportHero.clear();
        UpdateCastle(row);
    }
    shell::GameSession::Current().Set<CastleManager>(nullptr);  // last: this goes with it
}

// Gives 0 until GetCastleData has bound a castle.
int CastleManager::MaxLevel() const {
    return curCastleModel ? static_cast<int>(curCastleModel->listLevelUp.size()) : 0;
}

}  // namespace quorvel::battle

/*
 * Turns a single running level number into a zone and stage, shows whether that stage can be
 * played or raided, and opens the level popup for it. SetLevelData must run before PlayAction,
 * which uses the zone and stage numbers it stored.
 */
#include "home/map/MapCollectCell.h"

#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "data/PlayerData.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "home/map/MapTemplates.h"
#include "home/map/StageUnlock.h"
#include "shell/Lang.h"

namespace quorvel::home {

void MapCollectCell::SplitStage(int level, int& zone, int& stage) {
    // Ten stages to a zone, counted from 1: level 25 gives zone 3, stage 5, while level 20 gives
    // zone 2, stage 10 rather than zone 3, stage 0.
    zone = level / 10 + (level % 10 != 0 ? 1 : 0);
    stage = level % 10 == 0 ? 10 : level % 10;
}

void MapCollectCell::SetLevelData(int level) {
    SplitStage(level, zoneID, stageID);
    auto* dm = data::GameDataManager::GetInstance();
    const data::PlayerDataModel* player = dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
    const bool open = player && IsStageUnlocked(zoneID, stageID, *player);
    auto row = data::GameStageManager::GetInstance()->GetGameStage(zoneID, stageID);
    if (auto* b = btnPlay.get()) b->interactable = open;
    // The row is read only when the stage is open; raiding also needs hardMode to be 1.
    if (auto* b = btnRaid.get()) b->interactable = open && row->hardMode == 1;
    // "Stage 2-10": the stage, as the map and the level popup name it.
    if (auto* t = lblMapName.get())
        t->text = shell::Lang::GetInstance()->getString("stage") + " <color=yellow>" + std::to_string(zoneID) + "-" +
                  std::to_string(stageID) + "</color>";
}

void MapCollectCell::PlayAction() {
    _levelSaveInfo = data::GameDataManager::GetInstance()->GetListLevelSave().GetLevel(zoneID, stageID);
    try {
        currentLevel = data::MapManager::GetInstance()->GetLevel(_levelSaveInfo);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Level ") + std::to_string(zoneID) + "-" + std::to_string(stageID) +
                           " did not load: " + e.what());
        return;
    }
    // Written only after the level has loaded, so a failed tap leaves the preference as it was.
    engine::Preferences::Shared().SetInt("ShowMapTutorial", 0);
    OpenRaidLevelPopup(currentLevel, _levelSaveInfo, gameObject());
}

}  // namespace quorvel::home

#pragma once
// The campaign's unlock rule: a stage is open when its zone is below the
// zone the player has reached, or when it is in that zone and at most one
// past the last stage cleared there.
#include "data/PlayerDataModel.h"

namespace quorvel::home {

inline bool IsStageUnlocked(int zone, int stage, int playerZone, int playerStage) {
    return zone < playerZone || (zone == playerZone && stage <= playerStage + 1);
}

inline bool IsStageUnlocked(int zone, int stage, const data::PlayerDataModel& player) {
    return IsStageUnlocked(zone, stage, player.zoneID, player.stageID);
}

}  // namespace quorvel::home

/*
 * Records the chosen zone and passes it to the level list when one is bound.
 */
#include "home/map/LevelMapController.h"

#include "home/map/LevelController.h"

namespace quorvel::home {

void LevelMapController::OnSelectZone(int zoneID) {
    curPage = zoneID;
    if (auto* list = levelMapController.get()) list->SetZoneID(zoneID);
}

}  // namespace quorvel::home

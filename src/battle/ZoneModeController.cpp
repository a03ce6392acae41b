#include "battle/ZoneModeController.h"

namespace quorvel::battle {

ZoneModeController* ZoneModeController::GetInstance() {
    static ZoneModeController instance;
    return &instance;
}

float ZoneModeController::GetBuffValue(ZoneModeBuffType buffType) const {
    auto it = buffs_.find(buffType);
    return it == buffs_.end() ? 0.0f : it->second;
}

void ZoneModeController::ResetMode() {
    isInZoneMode = false;
    buffs_.clear();
}

void ZoneModeController::StartZone(int /*zone*/) {
    ResetMode();
    isInZoneMode = true;
}

}  // namespace quorvel::battle

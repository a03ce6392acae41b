/*
 * Compares the player's campaign position with a required one and locks, hides or shows objects by
 * the result. Two of the components share one zone-and-stage comparison, while the third flattens
 * both numbers into one. Without a loaded profile the first two count as locked.
 */
#include "screens/StageGate.h"

#include "data/PlayerManager.h"
#include "screens/MainController.h"
#include "shell/AnalyticsService.h"
#include "shell/Lang.h"

namespace quorvel::screens {
using namespace quorvel::data;
namespace {

const PlayerDataModel* Player() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

}  // namespace

bool StageGateLocked(int playerZone, int playerStage, int zoneID, int stageID) {
    // With a gate at 2-5, a player at 2-3 is locked, while one at 3-1 passes because the higher
    // zone settles it.
    return playerZone < zoneID || (playerZone == zoneID && playerStage < stageID);
}

void FeatureLock::Refresh() {
    const PlayerDataModel* p = Player();
    isLock = p ? StageGateLocked(p->zoneID, p->stageID, zoneID, stageID) : true;
    if (auto* lock = imgLock.get()) lock->SetActive(isLock);
}

void FeatureLock::OnTabButtonClicked(int index) {
    // Uses the result of the last Refresh, so progress made since then opens the tab only after
    // another Refresh.
    if (isLock) {
        screens::MainController::GetInstance()->ShowAlert("", shell::Lang::GetInstance()->getString("alert_unlock") +
                                                                  std::to_string(zoneID) + "-" +
                                                                  std::to_string(stageID));
        return;
    }
    if (_gameTabBar) _gameTabBar(index);
    static const char* kEvents[] = {"press_shop_tab", "press_craft_tab", "press_fight_tab", "press_heroes_tab",
                                    "press_castle_tab"};
    if (index >= 0 && index < 5) shell::AnalyticsService::Shared().LogEvent(kEvents[index]);
}

void ShowHideFunctionControl::OnEnable() {
    const PlayerDataModel* p = Player();
    isLock = p ? StageGateLocked(p->zoneID, p->stageID, zoneID, stageID) : true;
    if (isLock) gameObject()->SetActive(false);
}

void ShowFeatureController::Start() {
    const PlayerDataModel* p = Player();
    // Counts ten stages to a zone: zone 3, stage 4 gives 4 + 30 - 10 = 24.
    const int overall = p ? p->stageID + p->zoneID * 10 - 10 : 0;
    gameObject()->SetActive(overall >= stage);
}

}  // namespace quorvel::screens

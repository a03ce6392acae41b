/*
 * Forwards scene changes and popup requests from scene controllers to MainController, whose
 * instance must exist by then.
 */
#include "screens/BaseGameController.h"

#include "engine/Time.h"
#include "screens/MainController.h"
#include "shell/AnalyticsService.h"

namespace quorvel::screens {

void BaseGameController::GotoScene(const std::string& sceneName) {
    // The time scale is global and would carry over into the next scene, so it is restored before
    // the change is requested.
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    MainController::GetInstance()->goToScecen(sceneName, false);
}

void BaseGameController::ShowPopupMoney() { MainController::GetInstance()->ShowPopupMoney(); }

void BaseGameController::ShowLeaderBoard() { MainController::GetInstance()->ShowPopupTopUser(); }

void BaseGameController::ShowPackAllies() {
    MainController::GetInstance()->showPopupAlliesPack();
    shell::AnalyticsService::Shared().LogEvent("hero_pack_acvite");
}

}  // namespace quorvel::screens

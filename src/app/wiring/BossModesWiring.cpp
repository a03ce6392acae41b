#include "app/Wiring.h"
#include "bossmodes/BossModesServices.h"
#include "engine/GameObject.h"
#include "home/popups/GamePopupController.h"
#include "screens/MainController.h"

namespace quorvel::app {

// The boss modes reach the popup host and the home popup hub through their slots.
void WireBossModes() {
    auto& boss = bossmodes::BossModesServices::Get();
    boss.showPopupBossPVPSelect = []() -> engine::GameObject* {
        auto* hub = home::GamePopupController::GetInstance();
        return hub ? hub->ShowPopupBossPVPSelect() : nullptr;
    };
    boss.showAlertNoGem = [] {
        if (auto* host = screens::MainController::GetInstance()) host->ShowAlertNoGem("", "");
    };
}

}  // namespace quorvel::app

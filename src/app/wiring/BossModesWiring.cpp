#include "app/Wiring.h"
#include "bossmodes/BossModesServices.h"
#include "bossmodes/pvp/BossPVPManager.h"
#include "data/HeroData.h"
#include "engine/GameObject.h"
#include "home/popups/GamePopupController.h"
#include "screens/MainController.h"

namespace quorvel::app {

// The boss modes reach the popup host and the home popup hub through their
// slots; the hero stats read the drafted PvP line-up while a PvP fight is on.
void WireBossModes() {
    using bossmodes::BossPVPManager;
    auto& boss = bossmodes::BossModesServices::Get();
    boss.showPopupBossPVPSelect = []() -> engine::GameObject* {
        auto* hub = home::GamePopupController::GetInstance();
        return hub ? hub->ShowPopupBossPVPSelect() : nullptr;
    };
    boss.showAlertNoGem = [] {
        if (auto* host = screens::MainController::GetInstance()) host->ShowAlertNoGem("", "");
    };
    // Only in the fight (or while the computer's rate is worked out): a match
    // left open on the home screen never changes another battle's heroes.
    data::HeroData::isInBossPvp = [] {
        auto* pvp = BossPVPManager::Instance;
        return pvp && pvp->isInBossPvp && (pvp->isMatchStarted || BossPVPManager::lineupStats);
    };
    data::HeroData::pvpAllyItems = [](int charID) {
        auto* pvp = BossPVPManager::Instance;
        return pvp ? pvp->playerLineup.GeIAlliestemModel(charID) : std::vector<std::shared_ptr<data::ItemModel>>{};
    };
}

}  // namespace quorvel::app

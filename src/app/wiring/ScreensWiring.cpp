#include "app/Wiring.h"
#include "app/wiring/StandIns.h"
#include "battle/BattlePopups.h"
#include "battle/CastleManager.h"
#include "battle/ZoneBuffInfoUI.h"
#include "battle/ZoneModeController.h"
#include "engine/GameObject.h"
#include "online/WebBridge.h"
#include "quests/DailyEventManager.h"
#include "quests/SeasonData.h"
#include "screens/LaunchServices.h"
#include "screens/ScreensServices.h"
#include "store/SaleOffManager.h"

namespace quorvel::app {

void WireScreens() {
    // The launch's steps in the rooms above the shell's screens. Each entry
    // into the start scene runs them again, so nothing of a run before a
    // reset or a cloud pull survives.
    auto& launch = screens::LaunchServices::Get();
    launch.seasonalEventGetData = [] { quests::EventDataManager::GetInstance()->GetData(); };
    launch.castleLoad = [] { battle::CastleManager::GetInstance()->GetCastleData(); };
    launch.dailyEventStart = [] { quests::DailyEventManager::GetInstance(); };
    // The day's sale-off row exists before the home hub opens.
    launch.saleOffStart = [] { store::SaleOffManager::GetInstance(); };
    // No wallet page logs a user in through the bridge in this build, so the
    // start button waits for a tap.
    launch.webBridgeLoggedIn = [] { return !online::WebBridge::GetInstance()->mLoginUser.wallet.empty(); };

    // The pause popup's buff panel shows the zone run's held buffs.
    auto& screens = screens::ScreensServices::Get();
    screens.isInZoneMode = [] { return battle::ZoneModeController::GetInstance()->isInZoneMode; };
    screens.showZoneBuffs = [](engine::GameObject* panel) {
        if (!panel) return;
        auto* buffs = panel->GetComponentInChildren<battle::ZoneBuffInfoUI>(true);
        if (!buffs) buffs = battle::HeldBuffs(panel);
        buffs->ShowBuff();
    };
}

}  // namespace quorvel::app

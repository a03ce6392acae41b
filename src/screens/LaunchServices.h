#pragma once
// What the launch calls in the rooms above it (the seasonal-event manager,
// the castle store, daily events, the daily sale-off, the browser wallet
// bridge). The app fills every slot at start-up (app/Wiring.h); a call of an
// empty slot reports itself.
#include "engine/ServiceSlot.h"

namespace quorvel::screens {

struct LaunchServices {
    // `EventDataManager.instance->GetData()`.
    engine::ServiceSlot<void()> seasonalEventGetData{"launch.seasonalEventGetData"};
    // Clears the castle store's cached instance, then `GetCastleData()`.
    engine::ServiceSlot<void()> castleLoad{"launch.castleLoad"};
    // `DailyEventManager::GetInstance()`.
    engine::ServiceSlot<void()> dailyEventStart{"launch.dailyEventStart"};
    // `SaleOffManager::GetInstance()`.
    engine::ServiceSlot<void()> saleOffStart{"launch.saleOffStart"};
    // True when the browser wallet bridge reports a logged-in user.
    engine::ServiceSlot<bool()> webBridgeLoggedIn{"launch.webBridgeLoggedIn"};
    // True when the guided introduction is switched on: the start then keeps
    // the player's tutorial progress instead of marking it finished.
    engine::ServiceSlot<bool()> tutorialsOn{"launch.tutorialsOn"};

    static LaunchServices& Get() {
        static LaunchServices services;
        return services;
    }
};

}  // namespace quorvel::screens

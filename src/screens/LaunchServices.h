#pragma once
// What the launch calls in subsystems that plug in later (the seasonal-event
// manager, the castle store, daily events, the daily sale-off, the browser
// wallet bridge). Each subsystem sets its entry when it registers; an entry
// left empty is a service this build does not have yet, and its step is
// passed over.
#include <functional>

namespace quorvel::screens {

struct LaunchServices {
    // `EventDataManager.instance->GetData()`.
    static inline std::function<void()> seasonalEventGetData;
    // Clears the castle store's cached instance, then `GetCastleData()`.
    static inline std::function<void()> castleLoad;
    // `DailyEventManager::GetInstance()`.
    static inline std::function<void()> dailyEventStart;
    // `SaleOffManager::GetInstance()`.
    static inline std::function<void()> saleOffStart;
    // True when the browser wallet bridge reports a logged-in user.
    static inline std::function<bool()> webBridgeLoggedIn;
};

}  // namespace quorvel::screens

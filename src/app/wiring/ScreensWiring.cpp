#include "app/Wiring.h"
#include "quests/DailyEventManager.h"
#include "screens/LaunchServices.h"

namespace quorvel::app {

void WireScreens() {
    // The launch's steps in the rooms above the shell's screens.
    auto& launch = screens::LaunchServices::Get();
    launch.dailyEventStart = [] { quests::DailyEventManager::GetInstance(); };
}

}  // namespace quorvel::app

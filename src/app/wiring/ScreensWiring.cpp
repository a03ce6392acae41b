#include "app/Wiring.h"
#include "screens/LaunchServices.h"
#include "store/SaleOffManager.h"

namespace quorvel::app {

void WireScreens() {
    // The launch's steps in the rooms above the shell's screens.
    auto& launch = screens::LaunchServices::Get();
    // The day's sale-off row exists before the home hub opens.
    launch.saleOffStart = [] { store::SaleOffManager::GetInstance(); };
}

}  // namespace quorvel::app

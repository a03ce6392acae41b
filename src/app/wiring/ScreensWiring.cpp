#include "app/Wiring.h"
#include "screens/LaunchServices.h"

namespace quorvel::app {

void WireScreens() {
    // The launch's steps in the rooms above the shell's screens.
    [[maybe_unused]] auto& launch = screens::LaunchServices::Get();
}

}  // namespace quorvel::app

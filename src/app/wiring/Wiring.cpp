#include "app/Wiring.h"

namespace quorvel::app {

void WireServices() {
    WireData();
    WireBattle();
    WireHome();
    WireScreens();
    WireOnline();
    WireStore();
    WireQuests();
    WireBossModes();
    WireTutorials();
}

}  // namespace quorvel::app

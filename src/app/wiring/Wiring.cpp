/*
 * Runs the wiring functions one after another, the shell's first and the tutorials' last.
 */
#include "app/Wiring.h"

namespace quorvel::app {

void WireServices() {
    WireShell();
    WireData();
    WireRewards();
    WireBattle();
    WireHeroes();
    WireHome();
    WireScreens();
    WireOnline();
    WireStore();
    WireQuests();
    WireBossModes();
    WireTutorials();
}

}  // namespace quorvel::app

#pragma once
// What the shell needs from the rooms above it (the player store, the
// battle's skill buttons). The app fills every slot at start-up
// (app/Wiring.h); a call of an empty slot reports itself.
#include "engine/ServiceSlot.h"

namespace quorvel::shell {

struct ShellServices {
    // Saves the player record (the game clock's per-second tick); does nothing
    // while no player store is open.
    engine::ServiceSlot<void()> savePlayerData{"shell.savePlayerData"};
    // Ends the cooldowns of the battle's three skill buttons (the cheat panel).
    engine::ServiceSlot<void()> resetSkills{"shell.resetSkills"};

    static ShellServices& Get() {
        static ShellServices services;
        return services;
    }
};

}  // namespace quorvel::shell

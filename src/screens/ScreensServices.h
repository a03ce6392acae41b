#pragma once
// What the shell's shared screens need from the rooms above them (the zone
// run of the battle, for the pause popup's buff panel). The launch's own
// steps are in LaunchServices. The app fills every slot at start-up
// (app/Wiring.h); a call of an empty slot reports itself.
#include "engine/ServiceSlot.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::screens {

struct ScreensServices {
    // Whether a zone run is on.
    engine::ServiceSlot<bool()> isInZoneMode{"screens.isInZoneMode"};
    // Fills the pause popup's buff panel with the zone run's held buffs and shows them.
    engine::ServiceSlot<void(engine::GameObject* panel)> showZoneBuffs{"screens.showZoneBuffs"};

    static ScreensServices& Get() {
        static ScreensServices services;
        return services;
    }
};

}  // namespace quorvel::screens

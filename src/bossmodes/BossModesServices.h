#pragma once
// What the boss modes need from the rooms above them (the popup host and the
// home screens). The app fills every slot at start-up (app/Wiring.h); a call
// of an empty slot reports itself. The received-rewards notice, the VIP popup
// and the prize-box opening are the quests room's slots, which serve the same
// popups (quests/QuestsServices.h).
#include "engine/ServiceSlot.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::bossmodes {

struct BossModesServices {
    // The boss PvP selection popup of the home scene's popup hub (made on
    // first use); null outside the home scene.
    engine::ServiceSlot<engine::GameObject*()> showPopupBossPVPSelect{"bossmodes.showPopupBossPVPSelect"};
    // The not-enough-gems alert.
    engine::ServiceSlot<void()> showAlertNoGem{"bossmodes.showAlertNoGem"};

    static BossModesServices& Get() {
        static BossModesServices services;
        return services;
    }
};

}  // namespace quorvel::bossmodes

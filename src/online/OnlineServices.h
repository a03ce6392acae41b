#pragma once
// What the online services need from the rooms above them: the popup host
// (the login's loading overlay, alert and scene change) and the battle (the
// living enemies the lose popup's rank line counts). The app fills every
// slot at start-up (app/Wiring.h); a call of an empty slot reports itself.
#include <string>
#include <string_view>

#include "engine/ServiceSlot.h"

namespace quorvel::online {

struct OnlineServices {
    // The popup host's loading overlay, shown while the login waits.
    engine::ServiceSlot<void(bool show)> showLoading{"online.showLoading"};
    // The popup host's shared alert.
    engine::ServiceSlot<void(const std::string& title, const std::string& text)> showAlert{"online.showAlert"};
    // The covered scene change the login's answer asks for.
    engine::ServiceSlot<void(const std::string& scene)> goToScene{"online.goToScene"};
    // The living enemies of the battle's wave spawner (0 with no battle).
    engine::ServiceSlot<int()> enemiesAlive{"online.enemiesAlive"};
    // A push found the cloud save newer than this device's (another device
    // pushed since): the player gets the cloud-save choice.
    engine::ServiceSlot<void()> cloudSaveNewer{"online.cloudSaveNewer"};
    // Told inside a pull's transaction after each replaced table.
    engine::ServiceSlot<void(std::string_view table)> tableApplied{"online.tableApplied"};

    static OnlineServices& Get() {
        static OnlineServices services;
        return services;
    }
};

}  // namespace quorvel::online

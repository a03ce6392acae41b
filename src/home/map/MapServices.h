#pragma once
// What the map and castle screens need from the rooms above them (the popup
// host's alerts). The app fills every slot at start-up (app/Wiring.h); a
// call of an empty slot reports itself.
#include <functional>
#include <string>

#include "engine/ServiceSlot.h"

namespace quorvel::home {

struct MapServices {
    // The shared alert: a title (empty on these screens) and a text.
    engine::ServiceSlot<void(const std::string& title, const std::string& text)> showAlert{"map.showAlert"};
    // The not-enough-coins and not-enough-gems alerts (they show their own texts).
    engine::ServiceSlot<void()> showAlertNoCoins{"map.showAlertNoCoins"};
    engine::ServiceSlot<void()> showAlertNoGem{"map.showAlertNoGem"};

    static MapServices& Get() {
        static MapServices services;
        return services;
    }

    // The calls the screens make.
    static void Alert(const std::string& text);
    static void AlertNoCoins();
    static void AlertNoGem();
};

}  // namespace quorvel::home

#pragma once
// What the map and castle screens need from the rooms above them (the popup
// host's alerts). The app fills these at start-up; an empty slot makes the
// screen log the message instead.
#include <functional>
#include <string>

namespace quorvel::home {

struct MapServices {
    // The shared alert: a title (empty on these screens) and a text.
    std::function<void(const std::string& title, const std::string& text)> showAlert;
    // The not-enough-coins and not-enough-gems alerts (they show their own texts).
    std::function<void()> showAlertNoCoins;
    std::function<void()> showAlertNoGem;

    static MapServices& Get() {
        static MapServices services;
        return services;
    }

    // The calls the screens make: the slot, or a log line when it is empty.
    static void Alert(const std::string& text);
    static void AlertNoCoins();
    static void AlertNoGem();
};

}  // namespace quorvel::home

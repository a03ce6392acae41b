#pragma once
// What the store needs from the rooms above it: the popup host's shared
// popups and the home popup hub. The app fills every slot at start-up
// (app/wiring/StoreWiring.cpp); a call of an empty slot reports itself.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ServiceSlot.h"

namespace quorvel::store {

struct StoreServices {
    // The popup host.
    engine::ServiceSlot<void(bool show)> showPopupLoading{"store.showPopupLoading"};
    engine::ServiceSlot<void(int64_t coins, int64_t gems, int64_t stamina, int64_t raidTickets,
                             const std::string& vipText)>
        showAddMoney{"store.showAddMoney"};
    static StoreServices& Get() {
        static StoreServices services;
        return services;
    }
};

}  // namespace quorvel::store

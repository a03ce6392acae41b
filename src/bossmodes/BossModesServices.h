#pragma once
// What the boss modes need from the rooms above them (the popup host and the
// home screens). The app fills every slot at start-up (app/Wiring.h); a call
// of an empty slot reports itself.
#include <cstdint>
#include <memory>
#include <string>

#include "data/TreaSureModel.h"
#include "engine/ServiceSlot.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::bossmodes {

struct BossModesServices {
    // The boss PvP selection popup of the home scene's popup hub (made on
    // first use); null outside the home scene.
    engine::ServiceSlot<engine::GameObject*()> showPopupBossPVPSelect{"bossmodes.showPopupBossPVPSelect"};
    // The VIP subscription popup.
    engine::ServiceSlot<void()> showPopupSubscribe{"bossmodes.showPopupSubscribe"};
    // The not-enough-gems alert.
    engine::ServiceSlot<void()> showAlertNoGem{"bossmodes.showAlertNoGem"};
    // The received-rewards notice (it only shows; it grants nothing).
    engine::ServiceSlot<void(int64_t coins, int64_t gems, int64_t raidTickets, const std::string& caption)>
        showPopupAddMoney{"bossmodes.showPopupAddMoney"};
    // Opens `count` of a loot box in the loot-box popup (granted, nothing paid).
    engine::ServiceSlot<void(std::shared_ptr<data::TreaSureModel> box, int count)> openLootBox{"bossmodes.openLootBox"};
    // Redraws the currency bar of the scene when it has one.
    engine::ServiceSlot<void()> refreshCurrencyBar{"bossmodes.refreshCurrencyBar"};

    static BossModesServices& Get() {
        static BossModesServices services;
        return services;
    }
};

}  // namespace quorvel::bossmodes

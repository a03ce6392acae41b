#pragma once
// What the reward granter needs from the rooms above it: the screens that
// show or refresh what a reward changed, and the catalogues of recipes and
// loot boxes that build on the granter. The app fills every slot at start-up
// (app/Wiring.h); a call of an empty slot reports itself.
#include <functional>
#include <memory>

#include "data/CharacterModel.h"
#include "data/CraftModel.h"
#include "data/ItemModel.h"
#include "data/TreaSureModel.h"
#include "engine/ServiceSlot.h"

namespace quorvel::rewards {

struct RewardsServices {
    // The home popup hub's craft-reward popup for a granted item.
    engine::ServiceSlot<void(const data::ItemModel& item)> showCraftReward{"rewards.showCraftReward"};
    // The home popup hub's ally-reward popup for a granted ally.
    engine::ServiceSlot<void(const data::CharacterModel& ally)> showAllyReward{"rewards.showAllyReward"};
    // The popup host's item detail for a granted recipe's item.
    engine::ServiceSlot<void(const data::ItemModel& item)> showItemDetail{"rewards.showItemDetail"};
    // The popup host's loot-box opening, `count` boxes.
    engine::ServiceSlot<void(data::TreaSureModel& box, int count)> openLootBox{"rewards.openLootBox"};
    // The popup host's received-rewards notice for coins and gems.
    engine::ServiceSlot<void(int coins, int gems)> showAddMoney{"rewards.showAddMoney"};
    // The ally list reloads when it is open; the item list tab likewise.
    engine::ServiceSlot<void()> reloadAllies{"rewards.reloadAllies"};
    engine::ServiceSlot<void()> reloadItemList{"rewards.reloadItemList"};
    // The home currency bar shows the new balances when it exists.
    engine::ServiceSlot<void()> currencyChanged{"rewards.currencyChanged"};
    // The quest panel recounts its claimable gather quests when it exists.
    engine::ServiceSlot<void()> gatherQuestChanged{"rewards.gatherQuestChanged"};
    // The home screen's craft badge, when the home screen exists.
    engine::ServiceSlot<void()> craftNotice{"rewards.craftNotice"};

    // The recipe of an id (null when none), the recount of what can be
    // crafted, and the loot box of an id (null when none).
    engine::ServiceSlot<std::shared_ptr<data::CraftModel>(int recipeID)> recipeWithID{"rewards.recipeWithID"};
    engine::ServiceSlot<void()> recountCraftable{"rewards.recountCraftable"};
    engine::ServiceSlot<std::shared_ptr<data::TreaSureModel>(int lootBoxID)> lootBoxWithID{"rewards.lootBoxWithID"};

    static RewardsServices& Get() {
        static RewardsServices services;
        return services;
    }
};

}  // namespace quorvel::rewards

#pragma once
// What the battle needs from the rooms above it (reward granting, the craft
// store, the game server, the popup host). The app fills every slot at start-up
// (app/Wiring.h); a call of an empty slot reports itself.
#include <functional>
#include <memory>
#include <string>

#include "data/CraftModel.h"
#include "data/LevelModel.h"
#include "engine/ServiceSlot.h"

namespace quorvel::battle {

struct BattleServices {
    // The recipe definition of an id, or null.
    engine::ServiceSlot<std::shared_ptr<data::CraftModel>(int recipeID)> findRecipe{"battle.findRecipe"};
    // Grants `count` of a recipe (the craft row, the new-recipe badge).
    engine::ServiceSlot<void(int recipeID, int count)> grantRecipe{"battle.grantRecipe"};
    // Grants a material drop.
    engine::ServiceSlot<void(const data::BonusMaterial&)> grantMaterial{"battle.grantMaterial"};
    engine::ServiceSlot<void(int mainHeroID)> unlockMainHero{"battle.unlockMainHero"};
    // The received-rewards popup for coins.
    engine::ServiceSlot<void(int coins)> showAddMoney{"battle.showAddMoney"};
    // Reports a won stage to the game server (the answer is only logged).
    engine::ServiceSlot<void(int zone, int stage, int stars)> reportStage{"battle.reportStage"};
    // Pushes the changed tables of the save to the cloud (after a won level).
    engine::ServiceSlot<void()> pushCloudSave{"battle.pushCloudSave"};
    // Whether a shared popup of the popup host (an alert, a confirm, the
    // shop...) is open and not closing: the battle waits under it.
    engine::ServiceSlot<bool()> hostPopupOpen{"battle.hostPopupOpen"};

    static BattleServices& Get() {
        static BattleServices services;
        return services;
    }
};

}  // namespace quorvel::battle

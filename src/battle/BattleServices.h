#pragma once
// What the battle needs from the rooms above it (reward granting, the craft
// store, the game server, the popup host). The app fills these at start-up;
// an empty one makes the battle log and go on.
#include <functional>
#include <memory>
#include <string>

#include "data/CraftModel.h"
#include "data/LevelModel.h"

namespace quorvel::battle {

struct BattleServices {
    // The recipe definition of an id, or null.
    std::function<std::shared_ptr<data::CraftModel>(int recipeID)> findRecipe;
    // Grants `count` of a recipe (the craft row, the new-recipe badge).
    std::function<void(int recipeID, int count)> grantRecipe;
    // Grants a material drop.
    std::function<void(const data::BonusMaterial&)> grantMaterial;
    std::function<void(int mainHeroID)> unlockMainHero;
    // The received-rewards popup for coins.
    std::function<void(int coins)> showAddMoney;
    // Reports a won stage to the game server (the answer is only logged).
    std::function<void(int zone, int stage, int stars)> reportStage;
    // Pushes the changed tables of the save to the cloud (after a won level).
    std::function<void()> pushCloudSave;

    static BattleServices& Get() {
        static BattleServices services;
        return services;
    }
};

}  // namespace quorvel::battle

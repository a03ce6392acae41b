#pragma once
// What the battle needs from the rooms above it (reward granting, the craft
// store, the game server, the popup host, the ads, the leaderboard, the map
// screens). The app fills every slot at start-up (app/Wiring.h); a call of an
// empty slot reports itself.
#include <functional>
#include <memory>
#include <string>

#include "data/CraftModel.h"
#include "data/ItemModel.h"
#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"
#include "engine/ServiceSlot.h"

namespace quorvel::battle {

// The remote tuning values a battle reads (their defaults before any answer).
struct BattleTuning {
    // The double-speed button shows only when true.
    bool speedX2 = true;
    // Double speed stays locked while the player's stage number is below it.
    int speedUpLevel = 20;
    // The banner ad shows only when true.
    bool adsBanner = false;
    // Coin drops of a replay are divided by this times the stage's daily plays.
    float replayValue = 1;
};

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
    // The popup host's detail of an item (a definition, not changed) and of a recipe.
    engine::ServiceSlot<void(std::shared_ptr<data::ItemModel>)> showItemDetail{"battle.showItemDetail"};
    engine::ServiceSlot<void(std::shared_ptr<data::CraftModel>)> showRecipeDetail{"battle.showRecipeDetail"};

    // The remote settings' current values.
    engine::ServiceSlot<BattleTuning()> tuning{"battle.tuning"};

    // The popup host's scene changes: behind the cover, and fast without it.
    engine::ServiceSlot<void(const std::string& scene)> changeScene{"battle.changeScene"};
    engine::ServiceSlot<void(const std::string& scene)> changeSceneFast{"battle.changeSceneFast"};
    // The popup host's shared alert.
    engine::ServiceSlot<void(const std::string& title, const std::string& text)> showAlert{"battle.showAlert"};

    // The ads: a forced interstitial, whether a rewarded ad is ready, and a
    // rewarded ad (`onRewarded` when it pays, `onFailed` when it ends unpaid:
    // none ready, failed to open, closed early).
    engine::ServiceSlot<void()> showInterstitial{"battle.showInterstitial"};
    engine::ServiceSlot<bool()> isRewardedReady{"battle.isRewardedReady"};
    engine::ServiceSlot<void(std::function<void()> onRewarded, std::function<void()> onFailed)> showRewardedVideo{
        "battle.showRewardedVideo"};

    // The leaderboard: the lose popup's rank line, and the star record after a first clear.
    engine::ServiceSlot<std::string(const data::LevelModel& level, float timePlay, float castlePercent)> rankOnLose{
        "battle.rankOnLose"};
    engine::ServiceSlot<void()> checkTopStar{"battle.checkTopStar"};

    // The level popup of a stage (a zone run's first stage).
    engine::ServiceSlot<void(std::shared_ptr<data::LevelModel> level, std::shared_ptr<data::LevelSaveModel> entry)>
        openLevelPopup{"battle.openLevelPopup"};
    // Event points the supply bird brings, for the seasonal event's screens.
    engine::ServiceSlot<void(int eventId, int points)> addEventPoints{"battle.addEventPoints"};
    // The end popup's whole sequence has run (win or loss, with this win's stars).
    engine::ServiceSlot<void(bool win, int stars)> endSequenceDone{"battle.endSequenceDone"};
    // The tutorial progress a won first battle leaves on the player's row:
    // finished (9) unless the guides are on.
    engine::ServiceSlot<int()> tutorialAfterFirstBattle{"battle.tutorialAfterFirstBattle"};
    // The first clear of one of zone 1's levels the map's tutorial hand leads
    // to (1 to 5): levels 1, 2 and 3 arm their home guides, and each arms the
    // home hub's guide for the next visit while a guide is pending.
    engine::ServiceSlot<void(int stage)> tutorialFirstClear{"battle.tutorialFirstClear"};

    static BattleServices& Get() {
        static BattleServices services;
        return services;
    }
};

}  // namespace quorvel::battle

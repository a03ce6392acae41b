#pragma once
// The reward granter: turns a reward record into rows and in-memory models
// (item rows or larger stacks, allies, an unlocked main hero, recipe counts,
// coins and gems, raid tickets, an opened loot box), asks the player store to
// save what changed and raises the new-content flags. It takes no payment.
#include <functional>
#include <memory>

#include "data/BonusItems.h"
#include "data/CharacterModel.h"
#include "data/CraftModel.h"
#include "data/DataService.h"
#include "data/ItemModel.h"
#include "data/LevelModel.h"
#include "data/TreaSureModel.h"
#include "shell/GameSession.h"

namespace quorvel::rewards {

class GameItemManager {
public:
    std::shared_ptr<data::DataService> ds;

    // The screens plug in here (each may stay empty).
    struct Screens {
        std::function<void(const data::ItemModel&)> showCraftReward;
        std::function<void(const data::CharacterModel&)> showAllyReward;
        std::function<void(const data::ItemModel&)> showItemDetail;
        std::function<void(data::TreaSureModel&, int)> openLootBox;
        std::function<void(int coins, int gems)> showAddMoney;
        std::function<void()> reloadAllies;
        std::function<void()> reloadItemList;
        std::function<void()> currencyChanged;
        std::function<void()> gatherQuestChanged;
        std::function<void()> craftNotice;
    };
    static inline Screens screens;

    // The recipe catalogue and the loot-box store, which build on the
    // granter; the launch plugs them in here. Without them a recipe reward
    // grants nothing and a loot-box reward opens nothing.
    struct Catalogues {
        std::function<std::shared_ptr<data::CraftModel>(int recipeID)> recipeWithID;
        std::function<void()> recountCraftable;
        std::function<std::shared_ptr<data::TreaSureModel>(int lootBoxID)> lootBoxWithID;
    };
    static inline Catalogues catalogues;

    static GameItemManager* GetInstance();

    void ClaimBonusItem(data::BonusItems& item, bool show);
    void ClaimBonusItemNum(const data::BonusItems& item, int amount);
    void ClaimTreasureItem(const data::TreasureItemModel& treasureItem);
    void ClaimItem(const data::BonusMaterial& bonusMaterial);
    // A bought black-market offer (its reward record).
    void ClaimBlackMarketItem(data::BonusItems& offerItems);
    void UnlockMainHero(int mainHeroID);
    // Takes sold pieces off an item's count; never below 0.
    void SellItem(data::ItemModel& itemSell, int amount);
    // A new owned ally of that kind at level 1, saved and badged as new;
    // false when the kind has no definition.
    bool NewAlly(int charID);

private:
    // Returns true when an owned material stack grew.
    bool GrantItem(int id, int count, int level);
    bool GrantRecipe(int recipeID, int count);
    void GrantCurrency(bool gems, int amount);
    void GrantRaidTickets(int amount);
};

}  // namespace quorvel::rewards

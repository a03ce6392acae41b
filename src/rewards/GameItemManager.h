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

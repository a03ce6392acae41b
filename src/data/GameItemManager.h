#pragma once
// The reward granter: turns a reward record into rows and in-memory models
// (item rows or larger stacks, allies, an unlocked main hero, recipe counts,
// coins and gems, raid tickets, an opened loot box), asks the player store to
// save what changed and raises the new-content flags. It takes no payment.
#include <functional>
#include <memory>

#include "data/BonusItems.h"
#include "data/CharacterModel.h"
#include "data/ItemModel.h"
#include "data/LevelModel.h"

class DataService;
class TreasureItemModel;
class TreaSureModel;

namespace quorvel::DataManager {

class GameItemManager {
public:
    static inline std::shared_ptr<GameItemManager> _instance;
    std::shared_ptr<DataService> ds;

    // The screens plug in here (each may stay empty).
    struct Screens {
        std::function<void(const ItemModel&)> showCraftReward;
        std::function<void(const CharacterModel&)> showAllyReward;
        std::function<void(const ItemModel&)> showItemDetail;
        std::function<void(TreaSureModel&, int)> openLootBox;
        std::function<void(int coins, int gems)> showAddMoney;
        std::function<void()> reloadAllies;
        std::function<void()> reloadItemList;
        std::function<void()> currencyChanged;
        std::function<void()> gatherQuestChanged;
        std::function<void()> craftNotice;
    };
    static inline Screens screens;

    static GameItemManager* GetInstance();
    static void DropInstance() { _instance.reset(); }

    void ClaimBonusItem(quorvel::model::BonusItems& item, bool show);
    void ClaimBonusItemNum(const quorvel::model::BonusItems& item, int amount);
    void ClaimTreasureItem(const TreasureItemModel& treasureItem);
    void ClaimItem(const BonusMaterial& bonusMaterial);
    // A bought black-market offer (its reward record).
    void ClaimBlackMarketItem(quorvel::model::BonusItems& offerItems);
    void UnlockMainHero(int mainHeroID);
    // Takes sold pieces off an item's count; never below 0.
    void SellItem(ItemModel& itemSell, int amount);

private:
    // Returns true when an owned material stack grew.
    bool GrantItem(int id, int count, int level);
    bool NewAlly(int charID);
    bool GrantRecipe(int recipeID, int count);
    void GrantCurrency(bool gems, int amount);
    void GrantRaidTickets(int amount);
};

}  // namespace quorvel::DataManager

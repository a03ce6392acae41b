#pragma once
// The black market of the run: its definition, the one stored row that
// remembers the offers on show, and the offer lookups other screens use (an
// item's sell price comes from the offer that sells that item).
//
// BlackMarketList holds the rules that draw, restore and change the list on
// show; the black-market section keeps one while it lives.
#include <memory>
#include <string>
#include <vector>

#include "data/BlackMarketDBModel.h"
#include "data/DataService.h"
#include "data/ItemModel.h"
#include "shell/GameSession.h"
#include "store/BlackMarketModel.h"

namespace quorvel::store {

class BlackMarketManager {
public:
    static constexpr const char* kResource = "data/BlackMarket";

    std::shared_ptr<data::DataService> ds;
    BlackMarketModel blackMarketModel;
    std::shared_ptr<data::BlackMarketDBModel> blackmarketDBModel;

    // Creates, publishes and initialises the manager on first use; a
    // definition that cannot be read throws out of here.
    static BlackMarketManager* GetInstance();
    // A manager over a given definition (tests).
    static BlackMarketManager* Install(BlackMarketModel model);

    void Init();
    // Exactly one stored row with the row's id -> update, else insert.
    void SaveBlackMarketDBModel(const data::BlackMarketDBModel& row);
    // The first offer with that offer id.
    std::shared_ptr<BlackMarketItemModel> GetBlackMarketItemWithID(int id) const;
    // The first offer whose reward is that item (whatever the reward's kind).
    std::shared_ptr<BlackMarketItemModel> GetBlackMarketItemWithItem(const data::ItemModel& item) const;
    // The first offer whose reward is the recipe `recipeID`.
    std::shared_ptr<BlackMarketItemModel> GetBlackMarketRecipe(int recipeID) const;
    // Forgets the list on show and the bought slots; the next visit draws anew.
    void ResetData();

    // The price rule: VIP players (vipLevel 2 and up) get 20 % off.
    // Charged: coins (coin-only) or gems less the offer's sale and the whole
    // part of the VIP share. Shown: the same before the whole part is taken.
    static int ChargedPrice(const BlackMarketItemModel& offer, int vipLevel);
    static double ShownPrice(const BlackMarketItemModel& offer, int vipLevel);
    // Gems of the next paid redraw: resetCost x nextResetCost ^ numbReset, whole part.
    static int RedrawPrice(const BlackMarketModel& model, int numbReset);

private:
    void LoadRow();
};

// The list on show. Offers not on show wait in `listItemsRemain`, those on
// show are `listCurItem`, in slot order; each change is written to the row
// (ids joined by "#", "_1" after a coin-only one) and saved.
class BlackMarketList {
public:
    enum class Mark { NewList, Replacement };

    explicit BlackMarketList(BlackMarketManager& manager) : manager_(manager) {}

    std::vector<std::shared_ptr<BlackMarketItemModel>> listItemsRemain, listCurItem;

    // Offer slots: min(offers, defaultSlot + extra slots bought).
    int SlotCount() const;
    // The row may buy another slot.
    bool CanBuySlot() const;
    // Draws a whole new list over every slot (saved).
    void LoadListNewBlackMarket();
    // Restores the stored list; false when it named an offer that is gone
    // (or twice), in which case a new list was drawn with the redraw time
    // restarted (openTime now, numbReset 0; saved).
    bool LoadListSaveBlackMarket();
    // Takes a sold offer off the list and appends its replacement (null when
    // no offer is left to draw: the slot shows sold out). Saved.
    std::shared_ptr<BlackMarketItemModel> ResetItemAfterBuy(const std::shared_ptr<BlackMarketItemModel>& oldItem);
    // After the row's slotExpand grew by 1: the new slot's offer (null when
    // none is left). Saved.
    std::shared_ptr<BlackMarketItemModel> UnlockNewSlot();
    // A uniform pick among the remaining offers that have a coin or a gem
    // price; null when there is none.
    std::shared_ptr<BlackMarketItemModel> GetRandomBlackMakretItem(
        const std::vector<std::shared_ptr<BlackMarketItemModel>>& list) const;
    // The remaining offer with that id, else null.
    std::shared_ptr<BlackMarketItemModel> GetBlackItemWithID(int itemID) const;

    // The stored text of the current list.
    std::string ListText() const;

private:
    void ApplyMark(BlackMarketItemModel& offer, Mark mark) const;
    void Take(const std::shared_ptr<BlackMarketItemModel>& offer);
    void SaveList();
    BlackMarketManager& manager_;
};

}  // namespace quorvel::store

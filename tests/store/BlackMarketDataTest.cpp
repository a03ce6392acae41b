// The black market's list rules and lookups: new lists, stored lists, sales,
// bought slots, the eligible draw, prices.
#include <gtest/gtest.h>

#include <set>

#include "data/StaticDataFixture.h"
#include "engine/Resources.h"
#include "store/BlackMarketManager.h"
#include "store/StoreTime.h"

namespace {

using namespace quorvel::store;
using Type = quorvel::data::BonusItems::BonusItemType;

// Builds a black market from made-up offers and checks how its list is drawn, stored, restored,
// sold from and extended, then how offers are looked up and priced. Install puts a model into the
// manager and sets the bought slots in its row; a BlackMarketList made on that manager splits the
// offers into the current list and the ones that remain. Stored reads the row from the database,
// which tells a saved list from one held only in memory. The last test leaves the fixture and
// checks the generated asset instead.
std::shared_ptr<BlackMarketItemModel> Offer(int id, int coins, int gem, int rewardId = 0,
                                            Type kind = Type::ItemWeapon) {
    auto o = std::make_shared<BlackMarketItemModel>();
    o->itemID = id;
    o->coins = coins;
    o->gem = gem;
    // An offer's id and the id of the item it sells are separate numbers; a rewardId of 0 makes
    // them equal.
    o->items.itemID = rewardId ? rewardId : id;
    o->items.bonusItemTypes = kind;
    o->items.numbItems = 1;
    return o;
}

class BlackMarketDataTest : public datatest::StaticDataFixture {
protected:
    // Makes offers with ids 1 to `offers`. Odd ids cost 500 coins or 20 gems, even ids have a gem
    // price only, so only odd ones may become coin-only.
    BlackMarketManager* Install(int offers, int defaultSlot, int bought) {
        Start();
        BlackMarketModel m;
        m.resetTime = 3600;
        m.resetCost = 50;
        m.nextResetCost = 2;
        m.defaultSlot = defaultSlot;
        m.slotExpand = 3;
        for (int k = 0; k < 3; ++k) m.listSlotPruchase.push_back({k + 1, 1000 * (k + 1), k == 2 ? 90 : 0});
        for (int i = 1; i <= offers; ++i) m.listItems.push_back(Offer(i, i % 2 ? 500 : 0, 20));
        auto* manager = BlackMarketManager::Install(std::move(m));
        // The two slotExpand fields differ: the model's is how many slots can be bought, the row's
        // how many have been. With 4 default slots and 2 bought the list has 6.
        manager->blackmarketDBModel->slotExpand = bought;
        return manager;
    }
    std::string Stored() {
        auto row = Db().First<quorvel::data::BlackMarketDBModel>();
        // A missing row and a null list both come back as an empty string.
        return row && row->listItemID ? *row->listItemID : "";
    }
};

TEST_F(BlackMarketDataTest, ANewListFillsEverySlotWithDistinctOffersAndIsStored) {
    auto* manager = Install(20, 4, 2);
    BlackMarketList list(*manager);
    EXPECT_EQ(list.SlotCount(), 6);
    list.LoadListNewBlackMarket();
    ASSERT_EQ(list.listCurItem.size(), 6u);
    std::set<int> ids;
    for (const auto& o : list.listCurItem) ids.insert(o->itemID);
    EXPECT_EQ(ids.size(), 6u);
    // Drawn offers leave the pool: 20 less 6 is 14.
    EXPECT_EQ(list.listItemsRemain.size(), 14u);
    EXPECT_EQ(Stored(), list.ListText());
    const std::string stored = Stored();
    // Six entries joined by '#' have five separators.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '#'), 5);
    // Only offers with a coin price are ever coin-only.
    for (const auto& o : list.listCurItem) {
        // The draw is random, so the test holds the rule for whichever offers are marked and
        // expects no fixed number of marks.
        if (o->coinsOnly) {
            EXPECT_GT(o->coins, 0);
        }
    }
}

TEST_F(BlackMarketDataTest, AStoredListComesBackInOrderWithItsCoinOnlyMarks) {
    auto* manager = Install(40, 4, 0);
    // Entries are split by '#', and the suffix _1 marks a coin-only offer. This text names three
    // offers, with 7 as the coin-only one.
    manager->blackmarketDBModel->listItemID = std::string("12#7_1#30");
    BlackMarketList list(*manager);
    EXPECT_TRUE(list.LoadListSaveBlackMarket());
    ASSERT_EQ(list.listCurItem.size(), 3u);
    EXPECT_EQ(list.listCurItem[0]->itemID, 12);
    EXPECT_FALSE(list.listCurItem[0]->coinsOnly);
    EXPECT_EQ(list.listCurItem[1]->itemID, 7);
    EXPECT_TRUE(list.listCurItem[1]->coinsOnly);
    EXPECT_EQ(list.listCurItem[2]->itemID, 30);
    // 40 less the 3 restored. The list has four slots here, so a short stored list is kept as it
    // is and not topped up.
    EXPECT_EQ(list.listItemsRemain.size(), 37u);
}

TEST_F(BlackMarketDataTest, AStoredListNamingAGoneOrRepeatedOfferIsDrawnAnew) {
    // Offer 99 does not exist among the 20, and 12 is named twice. One bad entry drops the whole
    // list, the valid ones with it.
    for (const char* stored : {"12#99#3", "12#12"}) {
        auto* manager = Install(20, 4, 0);
        manager->blackmarketDBModel->listItemID = std::string(stored);
        // An old count and an old time are planted to show that the new draw clears the count and
        // starts the period again.
        manager->blackmarketDBModel->numbReset = 3;
        manager->blackmarketDBModel->openTime = std::string("3/23/2021 11:11:32 AM");
        BlackMarketList list(*manager);
        EXPECT_FALSE(list.LoadListSaveBlackMarket()) << stored;
        EXPECT_EQ(list.listCurItem.size(), 4u);
        EXPECT_EQ(manager->blackmarketDBModel->numbReset, 0);
        EXPECT_EQ(*manager->blackmarketDBModel->openTime, StoreTime::NowText());
        EXPECT_EQ(Stored(), list.ListText());
    }
}

TEST_F(BlackMarketDataTest, ASaleTakesTheOfferOffAndAppendsItsReplacementUntilNoneIsLeft) {
    // Six offers for four slots leave two in reserve. The first two sales use them up; the third
    // finds no replacement, and the list shrinks to three.
    auto* manager = Install(6, 4, 0);
    BlackMarketList list(*manager);
    list.LoadListNewBlackMarket();
    // A copy of the entry, taken before the sale removes it from the list.
    auto sold = list.listCurItem[1];
    auto next = list.ResetItemAfterBuy(sold);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(list.listCurItem.back(), next);
    EXPECT_EQ(std::count(list.listCurItem.begin(), list.listCurItem.end(), sold), 0);
    EXPECT_EQ(Stored(), list.ListText());
    std::set<int> ids;
    for (const auto& o : list.listCurItem) ids.insert(o->itemID);
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids.count(sold->itemID), 0u);
    list.ResetItemAfterBuy(list.listCurItem[0]);                      // the last remaining offer
    EXPECT_EQ(list.ResetItemAfterBuy(list.listCurItem[0]), nullptr);  // sold out
    EXPECT_EQ(list.listCurItem.size(), 3u);
}

TEST_F(BlackMarketDataTest, OnlyOffersWithAPriceAreDrawn) {
    auto* manager = Install(0, 4, 0);
    // Only offer 3 has a price, so one of four slots is filled. The other two offers stay in the
    // remaining pool, but a draw from it still gives null.
    manager->blackMarketModel.listItems = {Offer(1, 0, 0), Offer(2, 0, 0), Offer(3, 100, 0)};
    BlackMarketList list(*manager);
    list.LoadListNewBlackMarket();
    ASSERT_EQ(list.listCurItem.size(), 1u);  // the rest of the slots show sold out
    EXPECT_EQ(list.listCurItem[0]->itemID, 3);
    EXPECT_EQ(list.GetRandomBlackMakretItem(list.listItemsRemain), nullptr);
}

TEST_F(BlackMarketDataTest, ABoughtSlotAddsAnOfferThatARestartKeeps) {
    auto* manager = Install(20, 4, 0);
    BlackMarketList list(*manager);
    list.LoadListNewBlackMarket();
    EXPECT_TRUE(list.CanBuySlot());
    // Buying a slot takes two steps: the caller raises the count in the row, then UnlockNewSlot
    // draws the offer for it.
    manager->blackmarketDBModel->slotExpand += 1;
    ASSERT_NE(list.UnlockNewSlot(), nullptr);
    EXPECT_EQ(list.listCurItem.size(), 5u);
    const std::string text = list.ListText();
    // Three bought equals the model's slotExpand, so no more are for sale. The count goes back to
    // 1 before the save, to match the five offers in the list.
    manager->blackmarketDBModel->slotExpand = 3;
    EXPECT_FALSE(list.CanBuySlot());
    manager->blackmarketDBModel->slotExpand = 1;
    manager->SaveBlackMarketDBModel(*manager->blackmarketDBModel);

    // The next run reads the row back.
    BlackMarketModel model = manager->blackMarketModel;
    // Starts a new run. The model was copied out first, and from here only the new manager is
    // used.
    Start();
    auto* again = BlackMarketManager::Install(std::move(model));
    EXPECT_EQ(*again->blackmarketDBModel->listItemID, text);
    BlackMarketList restored(*again);
    EXPECT_TRUE(restored.LoadListSaveBlackMarket());
    // Comparing the text covers the order and the coin-only marks as well as the ids.
    EXPECT_EQ(restored.ListText(), text);
}

TEST_F(BlackMarketDataTest, LookupsAndPrices) {
    auto* manager = Install(0, 4, 0);
    // Offers 100 and 101 both sell item 5 and differ in kind, so the recipe lookup has to pass
    // over the weapon offer that comes first.
    manager->blackMarketModel.listItems = {Offer(100, 0, 10, 5, Type::ItemWeapon), Offer(101, 0, 10, 5, Type::Recipe),
                                           Offer(102, 1234, 10, 7)};
    quorvel::data::ItemModel item;
    item.itemID = 5;
    EXPECT_EQ(manager->GetBlackMarketItemWithItem(item)->itemID, 100);
    EXPECT_EQ(manager->GetBlackMarketRecipe(5)->itemID, 101);
    EXPECT_EQ(manager->GetBlackMarketItemWithID(102)->items.itemID, 7);
    // 7 is the item that offer 102 sells. Lookup by id takes offer ids, so it finds nothing.
    EXPECT_EQ(manager->GetBlackMarketItemWithID(7), nullptr);

    auto& coinOffer = *manager->GetBlackMarketItemWithID(102);
    coinOffer.coinsOnly = true;
    // A fifth comes off when 2 is passed: 1234 x 0.2 = 246.8, and the charge drops the fraction
    // before subtracting. With 1 the full price stands.
    EXPECT_EQ(BlackMarketManager::ChargedPrice(coinOffer, 2), 988);  // 1234 - 246
    // The shown price keeps the fraction, 1234 - 246.8, so it can be a little below the charge.
    EXPECT_NEAR(BlackMarketManager::ShownPrice(coinOffer, 2), 987.2, 1e-9);
    EXPECT_EQ(BlackMarketManager::ChargedPrice(coinOffer, 1), 1234);
    const BlackMarketModel& m = manager->blackMarketModel;
    // The price doubles with each redraw already made: 50, then 50 x 2, and after three 50 x 2 x 2
    // x 2 = 400.
    EXPECT_EQ(BlackMarketManager::RedrawPrice(m, 0), 50);
    EXPECT_EQ(BlackMarketManager::RedrawPrice(m, 1), 100);
    EXPECT_EQ(BlackMarketManager::RedrawPrice(m, 3), 400);

    // Filled first, so the empty values below can only come from the reset. The "?" fallback tells
    // a null column from an empty string.
    manager->blackmarketDBModel->listItemID = std::string("1#2");
    manager->blackmarketDBModel->openTime = std::string("x");
    manager->ResetData();
    auto row = Db().First<quorvel::data::BlackMarketDBModel>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->listItemID.value_or("?"), "");
    EXPECT_EQ(row->openTime.value_or("?"), "");
    EXPECT_EQ(row->slotExpand, 0);
}

TEST(BlackMarketAsset, TheShippedDefinitionSellsEveryItemAndHasMoreOffersThanSlots) {
    // This test has no fixture, so it clears the session itself, before and after.
    quorvel::shell::GameSession::Current().ResetAll();
    engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
    auto* manager = BlackMarketManager::GetInstance();
    const BlackMarketModel& m = manager->blackMarketModel;
    // Leaves more than 20 offers in reserve even when every slot has been bought.
    EXPECT_GT(static_cast<int>(m.listItems.size()), m.defaultSlot + m.slotExpand + 20);
    EXPECT_EQ(static_cast<int>(m.listSlotPruchase.size()), m.slotExpand);
    std::set<int> ids;
    for (const auto& o : m.listItems) {
        EXPECT_TRUE(ids.insert(o->itemID).second) << "offer id twice: " << o->itemID;
        EXPECT_TRUE(o->gem > 0 || o->coins > 0) << o->itemID;
    }
    for (int id : {1, 13, 204, 420, 601, 640}) {
        quorvel::data::ItemModel item;
        item.itemID = id;
        EXPECT_NE(manager->GetBlackMarketItemWithItem(item), nullptr) << id;
    }
    quorvel::shell::GameSession::Current().ResetAll();
}

}  // namespace

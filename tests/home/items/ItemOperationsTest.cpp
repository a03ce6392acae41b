/*
 * Checks the rules for equipping, removing, upgrading and auto-picking items, by the returned
 * Purchase value and by the rows that change with it. The fixture unlocks main hero 2 and sets
 * 100000 coins and 1000 gems, and the expected balances are worked out from these. Items come from
 * Own, which hands back the roster row's own model, so a test sees the effect of an operation
 * through the pointer it already holds. The price table needs no roster or profile, as the held
 * coins and gems are passed in.
 */
#include "home/items/ItemOperations.h"

#include <gtest/gtest.h>

#include "home/HomeFixture.h"

namespace {

using namespace quorvel::home;
using quorvel::data::CharacterModel;
using quorvel::data::ItemModel;

class ItemOperationsTest : public hometest::HomeFixture {
protected:
    // Shares the roster's model of the hero with charID 2, so changes made through either are the
    // same change.
    std::shared_ptr<CharacterModel> archer;

    void SetUp() override {
        HomeFixture::SetUp();
        // The unlock comes before the search, since the loop below can only find a hero that is
        // already in the roster's list.
        quorvel::rewards::GameItemManager::GetInstance()->UnlockMainHero(2);
        for (auto& h : Roster().listMainCharacter.listCharacters)
            if (h->charID == 2) archer = h;  // the fixture's heroes are archers
        Profile().money = 100000;
        Profile().diamond = 1000;
    }

    // Adds one piece at the given level and returns the model inside the new row, not a copy. The
    // id must exist in the item data, because the definition is dereferenced directly.
    std::shared_ptr<ItemModel> Own(int itemID, int level = 1) {
        auto def = Data().GetItemWithId(itemID);
        auto row = Roster().AddNewItems(*def, 1, level);
        return row->_itemModel;
    }
    quorvel::data::GameDataManager& Data() {
        return *quorvel::shell::GameSession::Current().Find<quorvel::data::GameDataManager>();
    }
};

// Follows one weapon slot through two equips: the first finds it empty and leaves the out pointer
// null, the second puts the bow back to unworn.
TEST_F(ItemOperationsTest, EquipReplacesTheSlotsItemAndWritesBothRows) {
    auto bow = Own(1), staff = Own(2);
    std::shared_ptr<ItemModel> replaced;
    ASSERT_EQ(ItemOperations::Equip(*archer, *bow, &replaced), Purchase::Done);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(bow->equip, 1);
    EXPECT_EQ(Roster().listMainHeroesDB[2]->itemWeapon, bow->counterID);
    ASSERT_EQ(ItemOperations::Equip(*archer, *staff, &replaced), Purchase::Done);
    // Compares pointers, so the caller gets the replaced model itself, not a copy of it.
    EXPECT_EQ(replaced, bow);
    EXPECT_EQ(bow->equip, 0);
    EXPECT_EQ(Roster().listAllItemsDB[bow->counterID]->equip, 0);
    EXPECT_EQ(Roster().listMainHeroesDB[2]->itemWeapon, staff->counterID);
    // The roster rows are checked straight after the call, the database only once a frame has
    // passed, so a write put off until then is accepted.
    NextFrame();
    EXPECT_EQ(Db().GetById<quorvel::data::MainHeroesDBModel>(2)->itemWeapon, staff->counterID);
}

// Two kinds of refusal are kept apart: NotAllowed when the item cannot go on this hero, NotOwned
// when the hero or the item is not the player's.
TEST_F(ItemOperationsTest, EquipRefusesOtherClassesWornItemsAndHeroesNotOwned) {
    auto knightArmor = Own(201);
    EXPECT_EQ(ItemOperations::Equip(*archer, *knightArmor), Purchase::NotAllowed);
    auto material = Own(601);
    EXPECT_EQ(ItemOperations::Equip(*archer, *material), Purchase::NotAllowed);
    auto bow = Own(1);
    auto ally = OwnAlly(1);
    ASSERT_EQ(ItemOperations::Equip(*ally, *bow), Purchase::Done);
    // Worn by the ally: not put on the main hero as well.
    EXPECT_EQ(ItemOperations::Equip(*archer, *bow), Purchase::NotAllowed);
    // The copy keeps the archer's class and changes only the id, so the refusal comes from
    // ownership and not from a class mismatch.
    CharacterModel stranger = *archer;
    stranger.charID = 1;
    auto staff = Own(2);
    EXPECT_EQ(ItemOperations::Equip(stranger, *staff), Purchase::NotOwned);
    // A preview copy is no owned item.
    ItemModel preview = *staff;
    // The copy keeps the staff's other values, counterID included; isTest is the one field that
    // differs.
    preview.isTest = true;
    EXPECT_EQ(ItemOperations::Equip(*archer, preview), Purchase::NotOwned);
}

// Unequip is given only the item and has to find the wearer itself. The ally's row must be
// cleared, and a second call has nobody to take it from.
TEST_F(ItemOperationsTest, UnequipActsOnTheRealWearer) {
    auto bow = Own(1);
    auto ally = OwnAlly(1);
    ASSERT_EQ(ItemOperations::Equip(*ally, *bow), Purchase::Done);
    ASSERT_EQ(ItemOperations::Unequip(*bow), Purchase::Done);
    EXPECT_EQ(Roster().listAllyHeroesDB[ally->index]->itemWeapon, 0);
    EXPECT_EQ(bow->equip, 0);
    EXPECT_EQ(Roster().listMainHeroesDB[2]->itemWeapon, 0);
    EXPECT_EQ(ItemOperations::Unequip(*bow), Purchase::NotAllowed);
}

TEST(ItemUpgradePricesTest, OneLevelAndTheMultiLevelOffer) {
    ItemModel item;
    item.level = 3;
    item.lvUpGold = 100;
    item.lvUpGem = 2;
    item.maxLevelUpgrade = 10;
    // A step costs the current level times the per-level price: 3 x 100 coins and 3 x 2 gems.
    EXPECT_EQ(ItemOperations::UpgradePrice(item), (Price{300, 6}));

    struct Case {
        int level, maxLevel, gold, gem;
        int64_t coins, gems;
        int count;
        Price price;
    };
    // Coins must exceed the sum while gems may equal it: 300 coins do not buy a step of 300, but
    // 14 gems cover 6 + 8. From level 8 of 10 both steps are offered, 800 + 900 = 1700. A count of
    // 1 can still come from short funds, though not from having one level left.
    const Case cases[] = {
        {3, 10, 100, 0, 1000, 0, 2, {700, 0}},  // 300 + 400; the third (500) would make 1200
        {3, 10, 100, 0, 300, 0, 0, {0, 0}},     // coins equal to the first step: none
        {9, 10, 100, 0, 100000, 0, 0, {0, 0}},  // at most one level left: no offer
        {8, 10, 100, 0, 100000, 0, 2, {1700, 0}},
        {3, 10, 100, 2, 100000, 14, 2, {700, 14}},  // the gems of the steps must be held: 6 + 8 ...
        {3, 10, 100, 2, 100000, 13, 1, {300, 6}},   // ... one gem short of that: one step
    };
    for (const Case& c : cases) {
        item.level = c.level;
        item.maxLevelUpgrade = c.maxLevel;
        item.lvUpGold = c.gold;
        item.lvUpGem = c.gem;
        const auto got = ItemOperations::MaxUpgrade(item, c.coins, c.gems);
        EXPECT_EQ(got.count, c.count) << c.level << " " << c.coins;
        EXPECT_EQ(got.price, c.price) << c.level << " " << c.coins;
    }
}

TEST_F(ItemOperationsTest, UpgradesChargeAtTheLevelBeforeAndStopAtTheCap) {
    auto bow = Own(1, 3);
    // Fixed prices keep the sums below independent of the item data.
    bow->lvUpGold = 100;
    bow->lvUpGem = 2;
    ASSERT_EQ(ItemOperations::Upgrade(*bow), Purchase::Done);
    EXPECT_EQ(bow->level, 4);
    EXPECT_EQ(Profile().money, 100000 - 300);
    EXPECT_EQ(Profile().diamond, 1000 - 6);
    EXPECT_EQ(Roster().listAllItemsDB[bow->counterID]->level, 4);

    int bought = 0;
    Profile().money = 900;  // 400 + 500 would take every coin: one level only
    // The request is all or nothing: the single level that 900 coins could pay for is not bought,
    // and no coins are taken.
    EXPECT_EQ(ItemOperations::UpgradeMany(*bow, 2, &bought), Purchase::NoCoins);
    EXPECT_EQ(bow->level, 4);
    EXPECT_EQ(Profile().money, 900);
    Profile().money = 100000;
    // Levels 4 to 9 are each charged at their own price, 39 x 100 coins and 39 x 2 gems, which
    // leaves 96100 coins. The AtCap that follows is therefore not for want of money.
    ASSERT_EQ(ItemOperations::UpgradeMany(*bow, 6, &bought), Purchase::Done);
    EXPECT_EQ(bought, 6);
    EXPECT_EQ(bow->level, 10);
    EXPECT_EQ(Profile().money, 100000 - (400 + 500 + 600 + 700 + 800 + 900));
    EXPECT_EQ(Profile().diamond, 994 - 2 * (4 + 5 + 6 + 7 + 8 + 9));
    EXPECT_EQ(ItemOperations::Upgrade(*bow), Purchase::AtCap);
}

TEST_F(ItemOperationsTest, AutoEquipTakesTheStrongestFreeItemOfTheClass) {
    auto weak = Own(1, 1), strong = Own(1, 5);
    auto knight = Own(201, 9);
    for (auto& i : {weak, strong}) i->lvUpDamage = 3;
    // A high level and a large bonus, so that only the class rule keeps this piece from being
    // picked.
    knight->armorBulf = 500;
    ItemModel current = *weak;
    // The better piece of the hero's class; another class never counts.
    std::vector<std::shared_ptr<ItemModel>> list = {weak, strong, knight};
    EXPECT_EQ(ItemOperations::BestFor(*archer, list, nullptr), strong);
    EXPECT_EQ(ItemOperations::BestFor(*archer, {weak, knight}, &current), nullptr);  // equal power: no swap
    // With the stronger bow on an ally, the weaker one is the best still free.
    ASSERT_EQ(ItemOperations::Equip(*OwnAlly(1), *strong), Purchase::Done);
    EXPECT_EQ(ItemOperations::BestFor(*archer, list, nullptr), weak);  // a worn one is never taken
}

}  // namespace

/*
 * Checks what a sale pays and what it takes from the player. The price tests are pure arithmetic
 * on a rarity or a market offer. The sale tests use the home fixture: Own puts a stack in the
 * roster, the sale runs, and the test then reads the money in the profile and the counts. A count
 * lives both in the model and in a database row, tied by counterID for items and craftID for
 * recipes, so a sale has to change the two together.
 */
#include "home/sell/SellOperations.h"

#include <gtest/gtest.h>

#include "home/HomeFixture.h"
#include "home/items/ItemOperations.h"
#include "shell/VqHelper.h"

namespace {

using namespace quorvel::home;
using quorvel::data::GameItemsType;
using quorvel::data::ItemModel;

// The expected units fit a tenth of price minus discount: an offer of 2500 with 500 off gives 2000
// / 10 = 200. Rarity counts only without an offer, which is why a Legendary piece gives 200 here
// and not 5000.
TEST(SellPricesTest, BulkUnitsByOfferOrRarity) {
    struct Case {
        GameItemsType rarity;
        std::optional<MarketOffer> offer;
        int unit;
    };
    const Case cases[] = {
        {GameItemsType::Common, std::nullopt, 500},
        {GameItemsType::Rare, std::nullopt, 1000},
        {GameItemsType::Epic, std::nullopt, 2000},
        {GameItemsType::Legendary, std::nullopt, 5000},
        {GameItemsType::Legendary, MarketOffer{2500, 500, 0, 0}, 200},
        {GameItemsType::Legendary, MarketOffer{500, 500, 0, 0}, 100},  // 0 becomes 100
        {GameItemsType::Epic, MarketOffer{400, 900, 0, 0}, 100},       // so does a discount above the price
    };
    for (const Case& c : cases) EXPECT_EQ(SellPrices::BulkUnit(c.rarity, c.offer), c.unit);
    // A stack of 3 Legendary pieces reads 15K.
    EXPECT_EQ(quorvel::shell::VqHelper::FormatRandomNumber(3.0 * SellPrices::BulkUnit(GameItemsType::Legendary, {})),
              "15K");
}

TEST(SellPricesTest, DetailUnitsPayCoinsElseGems) {
    ItemModel item;
    item.gameItemType = GameItemsType::Rare;
    EXPECT_EQ(SellPrices::DetailUnit(item, std::nullopt), (UnitPrice{1000, 0}));
    EXPECT_EQ(SellPrices::DetailUnit(item, MarketOffer{2000, 500, 0, 0}), (UnitPrice{150, 0}));
    EXPECT_EQ(SellPrices::DetailUnit(item, MarketOffer{0, 0, 300, 100}), (UnitPrice{0, 20}));
    // Both currencies net to 0 here, and the result is the floor of 100 coins, not gems. Gems are
    // paid only when the offer has a gem part left, as in (300 - 100) / 10 = 20 above.
    EXPECT_EQ(SellPrices::DetailUnit(item, MarketOffer{100, 100, 5, 5}), (UnitPrice{100, 0}));
}

class SellOperationsTest : public hometest::HomeFixture {
protected:
    std::shared_ptr<ItemModel> Own(int itemID, int count) {
        auto def = quorvel::data::GameDataManager::GetInstance()->GetItemWithId(itemID);
        return Roster().AddNewItems(*def, count, 1)->_itemModel;
    }
};

TEST_F(SellOperationsTest, ASingleSaleTakesOnlyWhatTheRowHoldsAndPaysForIt) {
    Profile().money = 0;
    auto stones = Own(601, 5);
    // Asking for 6 of 5 refuses the whole sale; it is not cut down to the 5 that exist.
    auto sold = SellOperations::SellOne(*stones, 6, UnitPrice{500, 0});
    EXPECT_EQ(sold.result, Purchase::NotAllowed);
    EXPECT_EQ(Profile().money, 0);
    sold = SellOperations::SellOne(*stones, 2, UnitPrice{500, 0});
    ASSERT_EQ(sold.result, Purchase::Done);
    EXPECT_EQ(sold.amount, 2);
    EXPECT_EQ(Profile().money, 1000);
    EXPECT_EQ(stones->numb, 3);
    EXPECT_EQ(Roster().listAllItemsDB[stones->counterID]->numb, 3);
    // Gems when the coin unit is 0.
    sold = SellOperations::SellOne(*stones, 3, UnitPrice{0, 20});
    EXPECT_EQ(sold.gems, 60);
    // Gone: nothing more is paid.
    EXPECT_EQ(SellOperations::SellOne(*stones, 1, UnitPrice{500, 0}).result, Purchase::NotAllowed);
    EXPECT_EQ(Profile().money, 1000);
}

TEST_F(SellOperationsTest, WornItemsAreNeverSold) {
    quorvel::rewards::GameItemManager::GetInstance()->UnlockMainHero(2);
    std::shared_ptr<quorvel::data::CharacterModel> hero;
    // The bow needs a wearer, so the hero just unlocked is looked up by charID; Equip below
    // dereferences the pointer.
    for (auto& h : Roster().listMainCharacter.listCharacters)
        if (h->charID == 2) hero = h;
    auto bow = Own(1, 1);
    ASSERT_EQ(ItemOperations::Equip(*hero, *bow), Purchase::Done);
    Profile().money = 0;
    EXPECT_EQ(SellOperations::SellOne(*bow, 1, UnitPrice{500, 0}).result, Purchase::NotAllowed);
    EXPECT_EQ(SellOperations::SellStacks({{bow, nullptr, 500}}).result, Purchase::NotAllowed);
    EXPECT_EQ(bow->numb, 1);
    EXPECT_EQ(Profile().money, 0);
}

TEST_F(SellOperationsTest, BulkSaleFindsEachStackByItsOwnRow) {
    // Two rows of one item id at different levels: the stack sold is the cell's own.
    auto low = Own(2, 1), high = Own(2, 1);
    // The level is raised in both the row and the model, so the two agree and only high differs
    // from low.
    Roster().listAllItemsDB[high->counterID]->level = 4;
    high->level = 4;
    auto stones = Own(601, 4);
    auto recipe = quorvel::home::CraftManager::GetInstance()->GetCraftModelByID(1);
    recipe->numbCraft = 2;
    auto craftRow = std::make_shared<quorvel::data::CraftDBModel>();
    craftRow->craftID = 1;
    craftRow->craftNumb = 2;
    Roster().listCraftModel.push_back(craftRow);
    Profile().money = 0;
    // Each entry names either an item or a recipe, with the other pointer null, then its unit
    // price. Whole stacks go: 1 x 500, 4 x 100 and 2 x 50.
    auto sold = SellOperations::SellStacks({{high, nullptr, 500}, {stones, nullptr, 100}, {nullptr, recipe, 50}});
    ASSERT_EQ(sold.result, Purchase::Done);
    EXPECT_EQ(Profile().money, 500 + 400 + 100);
    EXPECT_EQ(high->numb, 0);
    EXPECT_EQ(low->numb, 1);
    EXPECT_EQ(Roster().listAllItemsDB[low->counterID]->numb, 1);
    EXPECT_EQ(stones->numb, 0);
    EXPECT_EQ(recipe->numbCraft, 0);
    EXPECT_EQ(craftRow->craftNumb, 0);
}

}  // namespace

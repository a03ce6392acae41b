/*
 * Checks crafting from a recipe: which materials are missing and what they cost in gems, in which
 * order a craft is refused, and what a finished craft takes and gives. Recipes are built by hand
 * and the items go into the roster through AddNewItems, so the operations work on real stacks. The
 * number of recipe copies is kept both on the recipe and on a roster row, and a craft lowers the
 * two together.
 */
#include "home/craft/CraftOperations.h"

#include <gtest/gtest.h>

#include "home/HomeFixture.h"

namespace {

using namespace quorvel::home;
using quorvel::data::CraftModel;
using quorvel::data::ItemModel;

class CraftOperationsTest : public hometest::HomeFixture {
protected:
    // Returns the model that the roster entry itself holds, so a test sees later changes to the
    // stack through this pointer.
    std::shared_ptr<ItemModel> Own(int itemID, int count, int level = 1) {
        auto def = quorvel::data::GameDataManager::GetInstance()->GetItemWithId(itemID);
        return Roster().AddNewItems(*def, count, level)->_itemModel;
    }
    // Registers the recipe as received, with the same number of copies on the row and on the
    // recipe. Zero copies is a valid state and differs from having no row at all.
    std::shared_ptr<quorvel::data::CraftDBModel> HoldRecipe(CraftModel& recipe, int copies) {
        auto row = std::make_shared<quorvel::data::CraftDBModel>();
        row->craftID = recipe.craftId;
        row->id = recipe.craftId;
        row->craftNumb = copies;
        recipe.numbCraft = copies;
        Roster().listCraftModel.push_back(row);
        return row;
    }
    CraftModel Recipe(const std::vector<std::pair<int, int>>& ingredients, int product = 1, int coins = 0) {
        CraftModel r;
        r.craftId = 5;
        r.itemID = product;
        r.coinCraft = coins;
        for (auto [id, n] : ingredients) {
            quorvel::data::CraftItem i;
            i.itemId = id;
            i.numbItem = n;
            i.itemName = "Stone " + std::to_string(id);
            r.listCraftItems.push_back(i);
        }
        return r;
    }
};

TEST_F(CraftOperationsTest, MissingMaterialsCostFiveGemsEachAndFillingSetsTheNeed) {
    Own(601, 1);
    CraftModel recipe = Recipe({{601, 2}, {602, 3}});
    EXPECT_EQ(CraftOperations::Held(601), 1);
    EXPECT_EQ(CraftOperations::Held(602), 0);
    EXPECT_EQ(CraftOperations::FillGems(recipe), 20);  // 5 x 1 + 5 x 3
    Profile().diamond = 19;
    EXPECT_EQ(CraftOperations::FillMaterials(recipe), Purchase::NoGems);
    // 25 - 20 = 5: only the shortfall is paid for, and each stack then stands exactly at the
    // recipe's need.
    Profile().diamond = 25;
    ASSERT_EQ(CraftOperations::FillMaterials(recipe), Purchase::Done);
    EXPECT_EQ(Profile().diamond, 5);
    EXPECT_EQ(CraftOperations::Held(601), 2);
    EXPECT_EQ(CraftOperations::Held(602), 3);
    EXPECT_EQ(CraftOperations::FillGems(recipe), 0);
    // A missing weapon cannot be bought.
    EXPECT_EQ(CraftOperations::FillGems(Recipe({{1, 2}})), 0);
}

TEST_F(CraftOperationsTest, ChecksComeInOrderCoinsRecipeThenIngredients) {
    CraftModel recipe = Recipe({{601, 3}, {1, 2}}, 2, 800);
    EXPECT_EQ(CraftOperations::CanCraft(recipe).result, Purchase::NotOwned);  // never received
    auto row = HoldRecipe(recipe, 0);
    Profile().money = 100;
    EXPECT_EQ(CraftOperations::CanCraft(recipe).result, Purchase::NoCoins);  // before the recipe and ingredients
    Profile().money = 800;
    EXPECT_TRUE(CraftOperations::CanCraft(recipe).noRecipe);
    // Only the row changes, while recipe.numbCraft stays 0. The check moves on to the ingredients,
    // so it is the row that counts.
    row->craftNumb = 1;
    Own(601, 2);
    auto c = CraftOperations::CanCraft(recipe);
    ASSERT_TRUE(c.missing);
    // The bow is missing too, but the ingredient listed first is the one reported.
    EXPECT_EQ(c.missing->itemId, 601);
    EXPECT_EQ(c.held, 2);
    // The pieces add up to 2 + 5 = 7, which would cover the need of 3; with two rows the rows are
    // counted instead, so 2 are held.
    Own(601, 5);  // two rows of a material count as two
    c = CraftOperations::CanCraft(recipe);
    ASSERT_TRUE(c.missing);
    EXPECT_EQ(c.missing->itemId, 601);
    EXPECT_EQ(c.held, 2);
}

TEST_F(CraftOperationsTest, ACraftConsumesPaysAndGrants) {
    CraftModel recipe = Recipe({{601, 3}, {1, 2}}, 2, 800);
    auto row = HoldRecipe(recipe, 2);
    auto stones = Own(601, 5);
    // Three rows of one weapon at levels 1, 3 and 7. The recipe needs two, so the level 7 bow has
    // to survive.
    auto bowLow = Own(1, 1, 1), bowHigh = Own(1, 1, 3), bowTop = Own(1, 1, 7);
    Profile().money = 1000;
    auto crafted = CraftOperations::Craft(recipe);
    ASSERT_EQ(crafted.check.result, Purchase::Done);
    EXPECT_EQ(Profile().money, 200);
    EXPECT_EQ(stones->numb, 2);
    // One piece of each of the two lowest rows.
    EXPECT_EQ(bowLow->numb, 0);
    EXPECT_EQ(bowHigh->numb, 0);
    EXPECT_EQ(bowTop->numb, 1);
    EXPECT_EQ(recipe.numbCraft, 1);
    EXPECT_EQ(row->craftNumb, 1);
    ASSERT_TRUE(crafted.product);
    EXPECT_EQ(crafted.product->itemID, 2);
    EXPECT_EQ(crafted.product->level, 1);

    // A material product grows the stack the player holds.
    CraftModel mat = Recipe({}, 601);
    // HoldRecipe takes the row's id from craftId, so a second recipe needs its own number to stay
    // apart from recipe 5.
    mat.craftId = 6;
    HoldRecipe(mat, 1);
    auto grown = CraftOperations::Craft(mat);
    ASSERT_EQ(grown.check.result, Purchase::Done);
    // The product is the very stack from above, grown from 2 to 3, not a new row.
    EXPECT_EQ(grown.product, stones);
    EXPECT_EQ(stones->numb, 3);
}

}  // namespace

/*
 * Checks how CraftManager finds recipes by id, orders them after a start and counts the ones that
 * can be crafted now. The tests reach the manager as a singleton, and Start has to run first so
 * that it has its data. Owned recipes get in by two ways: as a row written to the save and read by
 * the next Start, or as a grant through GameItemManager. The craftable count depends on the
 * recipes and on the materials in the roster, and a change in it raises a flag on
 * GameNotifiManager.
 */
#include <gtest/gtest.h>

#include "data/StaticDataFixture.h"
#include "shell/GameNotifiManager.h"

using namespace quorvel::store;
using namespace quorvel::home;
using namespace quorvel::rewards;

namespace {

using namespace quorvel::data;
using quorvel::data::BonusItems;
using Type = BonusItems::BonusItemType;

class CraftManagerTest : public datatest::StaticDataFixture {};

TEST_F(CraftManagerTest, LookupPicksTheListByIdRange) {
    Start();
    auto* craft = CraftManager::GetInstance();
    EXPECT_EQ(craft->GetCraftModelByID(1)->itemID, 1);
    EXPECT_EQ(craft->GetCraftModelByID(201)->itemID, 201);
    EXPECT_EQ(craft->GetCraftModelByID(402)->craftId, 402);
    EXPECT_EQ(craft->GetCraftModelByID(601)->craftId, 601);
    // An id without a recipe gives null, not a neighbour: 200 is right below the valid 201.
    EXPECT_EQ(craft->GetCraftModelByID(200), nullptr);
    EXPECT_EQ(craft->GetCraftModelByID(1001), nullptr);
    EXPECT_EQ(craft->GetListCraftAll().size(), 6u);
    EXPECT_EQ(craft->GetListCraftArcher().size(), 1u);
    EXPECT_EQ(craft->GetListCraftMage().size(), 2u);
    EXPECT_EQ(craft->GetListCraftKnight().size(), 1u);
}

TEST_F(CraftManagerTest, OwnedRecipesComeFirstAfterAStartAndCountsMerge) {
    Start();
    CraftDBModel row{};
    row.id = row.craftID = 402;
    row.craftNumb = 4;
    // The row goes straight into the save, past the managers, so it takes the second Start for
    // them to see it.
    Db().Insert(row);
    Start();
    auto& artifacts = CraftManager::GetInstance()->GetListCraftArtifact();
    ASSERT_EQ(artifacts.size(), 2u);
    // 402 stands before 401 despite its higher id, because it is the owned one.
    EXPECT_EQ(artifacts[0]->craftId, 402);
    EXPECT_TRUE(artifacts[0]->isHave);
    EXPECT_EQ(artifacts[0]->numbCraft, 4);
    EXPECT_EQ(artifacts[1]->craftId, 401);
}

TEST_F(CraftManagerTest, CraftableCountNeedsCopiesAndEveryIngredient) {
    Start();
    auto* grant = GameItemManager::GetInstance();
    auto* craft = CraftManager::GetInstance();
    BonusItems recipe;
    recipe.bonusItemTypes = Type::Recipe;
    recipe.itemID = 1;  // needs 3 of material 601
    recipe.numbItems = 1;
    grant->ClaimBonusItem(recipe, false);
    recipe.itemID = 2;  // no ingredients: never craftable
    grant->ClaimBonusItem(recipe, false);
    recipe.itemID = 601;  // a material recipe: never counted
    grant->ClaimBonusItem(recipe, false);

    // All three recipes are owned by now, yet none counts: the first still lacks its materials.
    craft->CheckCanCraftItem();
    EXPECT_EQ(craft->numbCanCraft, 0);
    BonusItems mats;
    mats.bonusItemTypes = Type::Material;
    mats.itemID = 601;
    // Exactly the three that recipe 1 needs, so having just enough must be enough.
    mats.numbItems = 3;
    grant->ClaimBonusItem(mats, false);  // the grant rechecks
    EXPECT_EQ(craft->numbCanCraft, 1);
    EXPECT_TRUE(craft->GetCraftModelByID(1)->canCraft);
    EXPECT_FALSE(craft->GetCraftModelByID(2)->canCraft);

    // Cleared by hand, so that only the next check could set it again.
    quorvel::shell::GameNotifiManager::GetInstance()->changeItemRecipe = false;
    craft->CheckCanCraftItem();
    EXPECT_FALSE(quorvel::shell::GameNotifiManager::GetInstance()->changeItemRecipe);  // same count: no new flag

    // The three copies are still there, but once the stack is worn none of them is available, and
    // the count falls from 1 to 0. A fall raises the flag as well.
    Roster().GetItemModelWithID(601)->equip = 1;  // a worn stack does not count
    craft->CheckCanCraftItem();
    EXPECT_EQ(craft->numbCanCraft, 0);
    EXPECT_TRUE(quorvel::shell::GameNotifiManager::GetInstance()->changeItemRecipe);
}

}  // namespace

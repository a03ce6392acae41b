/*
 * Checks how rewards, box drops and sales change the save, looking both at the live models and at
 * the stored rows. Rewards are built by a small helper and handed to the grant manager; the tests
 * then let a frame pass before reading the database. The large table test is one running story on
 * a single save, where later cases rely on rows left by earlier ones. The remaining tests cover a
 * count of zero, drops from opened boxes and selling more than is held.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/QuestHelper.h"
#include "data/StaticDataFixture.h"
#include "data/TreaSureModel.h"
#include "shell/GameNotifiManager.h"

using namespace quorvel::home;
using namespace quorvel::rewards;

using namespace quorvel::store;

namespace {

using namespace quorvel::data;
using quorvel::data::BonusItems;
using Type = BonusItems::BonusItemType;

class GameItemManagerTest : public datatest::StaticDataFixture {
protected:
    void SetUp() override {
        StaticDataFixture::SetUp();
        Start();
        NextFrame();
    }
    static BonusItems Reward(Type type, int id, int count, int level = 1) {
        BonusItems b;
        b.bonusItemTypes = type;
        b.itemID = id;
        b.numbItems = count;
        b.levelBonus = level;
        return b;
    }
    // Counts rows, not pieces: a stack of 7 materials is one row, while a second weapon adds a row
    // of its own.
    int Rows(int itemID) {
        int n = 0;
        for (auto& row : Db().GetAll<ItemsDBModel>()) n += row.id == itemID;
        return n;
    }
};

// The order of the cases matters. Moving or removing one changes the row counts and balances that
// later checks expect.
TEST_F(GameItemManagerTest, EveryRewardTypeGrantsWhatItSays) {
    auto* grant = GameItemManager::GetInstance();
    struct C {
        const char* name;
        BonusItems reward;
        std::function<void()> check;
    };
    // Taken before the first case, so the coin and gem checks also prove that no case in between
    // touched the balances.
    const int money = Profile().money;
    const int gems = Profile().diamond;
    std::vector<C> cases;
    cases.push_back({"weapon not owned: one row holding the count", Reward(Type::ItemWeapon, 1, 3), [&] {
                         EXPECT_EQ(Rows(1), 1);
                         EXPECT_EQ(Roster().GetItemModelWithID(1)->numb, 3);
                     }});
    // Owned gear does not stack: the second grant adds a row beside the first, and Rows(1) stays 2
    // until the end of the table.
    cases.push_back(
        {"weapon owned: one more piece of 1", Reward(Type::ItemWeapon, 1, 3), [&] { EXPECT_EQ(Rows(1), 2); }});
    // Checks nothing itself; it prepares the next case, which expects two level 4 rows, one from
    // each grant.
    cases.push_back({"armor owned at levelBonus 4", Reward(Type::ItemArmor, 201, 1, 4), [&] {}});
    cases.push_back({"armor owned again at level 4", Reward(Type::ItemArmor, 201, 1, 4), [&] {
                         int level4 = 0;
                         for (auto& row : Db().GetAll<ItemsDBModel>()) level4 += row.id == 201 && row.level == 4;
                         EXPECT_EQ(level4, 2);
                     }});
    cases.push_back({"artifact", Reward(Type::ItemArtifact, 401, 1), [&] { EXPECT_EQ(Rows(401), 1); }});
    cases.push_back({"material", Reward(Type::Material, 601, 2), [&] { EXPECT_EQ(Rows(601), 1); }});
    // 2 from the case before plus 5 makes 7 in the same row. The row and the item model it points
    // to each carry a count, and the two must agree.
    cases.push_back({"material stacks", Reward(Type::Material, 601, 5), [&] {
                         EXPECT_EQ(Rows(601), 1);
                         EXPECT_EQ(Roster().GetItemModelWithID(601)->numb, 7);
                         EXPECT_EQ(Roster().GetItemModelWithID(601)->_itemModel->numb, 7);
                     }});
    cases.push_back(
        {"unknown item grants nothing", Reward(Type::ItemWeapon, 150, 1), [&] { EXPECT_EQ(Rows(150), 0); }});
    // Allies never share a row: a count of 3 makes three rows whose indexHero values run on, so
    // the third is the first plus 2.
    cases.push_back({"three allies with consecutive indexes", Reward(Type::AllyHero, 2, 3), [&] {
                         auto rows = Db().GetAll<AllyHeroesDBModel>();
                         ASSERT_EQ(rows.size(), 3u);
                         EXPECT_EQ(rows[0].indexHero + 2, rows[2].indexHero);
                         EXPECT_EQ(rows[0].evolutionLevel, 1);
                     }});
    cases.push_back({"main hero", Reward(Type::MainHero, 2, 1), [&] {
                         auto rows = Db().GetAll<MainHeroesDBModel>();
                         ASSERT_EQ(rows.size(), 1u);
                         EXPECT_EQ(rows[0].level, 1);
                         EXPECT_EQ(rows[0].skill2Level, 1);
                     }});
    // Heroes are unique, so a repeat grant neither adds a row nor fails.
    cases.push_back({"owned main hero changes nothing", Reward(Type::MainHero, 2, 1),
                     [&] { EXPECT_EQ(Db().GetAll<MainHeroesDBModel>().size(), 1u); }});
    // The count is kept twice, in the stored row and in the craft manager's model, and both must
    // read 2.
    cases.push_back({"recipe", Reward(Type::Recipe, 401, 2), [&] {
                         auto rows = Db().GetAll<CraftDBModel>();
                         ASSERT_EQ(rows.size(), 1u);
                         EXPECT_EQ(rows[0].craftNumb, 2);
                         EXPECT_EQ(CraftManager::GetInstance()->GetCraftModelByID(401)->numbCraft, 2);
                     }});
    cases.push_back({"coins", Reward(Type::Coins, 0, 1000),
                     [&] { EXPECT_EQ(Db().First<PlayerDataModel>()->money, money + 1000); }});
    cases.push_back(
        {"gems", Reward(Type::Gem, 0, 30), [&] { EXPECT_EQ(Db().First<PlayerDataModel>()->diamond, gems + 30); }});
    // The balance already holds the 30 gems of the case before, so a plain int addition of INT_MAX
    // would overflow. The grant has to stop at INT_MAX.
    cases.push_back({"gems on a full balance never wrap", Reward(Type::Gem, 0, INT_MAX),
                     [&] { EXPECT_EQ(Db().First<PlayerDataModel>()->diamond, INT_MAX); }});
    // Rows(1) is still the 2 left by the weapon cases. Item id 1 is used on purpose, so a type
    // wrongly treated as a weapon would show up as a third row.
    for (Type none : {Type::RaidTicket, Type::IAPPack, Type::BlackMarketItem}) {
        cases.push_back({"types 6, 8 and 9 change nothing", Reward(none, 1, 5), [&] {
                             EXPECT_EQ(Profile().raidTicket, 0);
                             EXPECT_EQ(Rows(1), 2);
                         }});
    }
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        grant->ClaimBonusItem(c.reward, false);
        // The checks read stored rows, so a frame has to pass between the grant and the check.
        NextFrame();
        // An ASSERT that fails inside a check leaves only that lambda; the loop goes on, and the
        // trace names the case.
        c.check();
    }
}

TEST_F(GameItemManagerTest, AllyOfCountZeroGivesOneAndWritesTheCountBack) {
    // Kept in a named variable because the grant changes its argument: the count of 0 is raised to
    // 1 and the caller sees it.
    auto reward = Reward(Type::AllyHero, 1, 0);
    GameItemManager::GetInstance()->ClaimBonusItem(reward, false);
    EXPECT_EQ(reward.numbItems, 1);
    NextFrame();
    EXPECT_EQ(Db().GetAll<AllyHeroesDBModel>().size(), 1u);
    EXPECT_TRUE(quorvel::shell::GameNotifiManager::GetInstance()->changeAllies);
}

TEST_F(GameItemManagerTest, LootBoxDropsCountOneOpenedBox) {
    auto* grant = GameItemManager::GetInstance();
    // A lambda rather than a stored value, so each use reads the counter afresh.
    auto stats = [] { return QuestHelper::GameStageDBModel()->todayOpenBox; };
    const int before = stats();
    TreasureItemModel tickets;
    tickets.numb = 2;
    // An id of -1 turns the drop into raid tickets although its type says coins; numb is how many.
    tickets.items->itemID = -1;
    tickets.items->bonusItemTypes = Type::Coins;
    grant->ClaimTreasureItem(tickets);
    EXPECT_EQ(Profile().raidTicket, 2);
    EXPECT_EQ(stats(), before + 1);

    TreasureItemModel coins;
    coins.numb = 50;
    coins.items->itemID = 0;
    coins.items->bonusItemTypes = Type::Coins;
    const int money = Profile().money;
    grant->ClaimTreasureItem(coins);
    EXPECT_EQ(Profile().money, money);  // coins in a box drop grant nothing
    EXPECT_EQ(stats(), before + 2);

    // The capture must exist before the claim, or the message would be missed.
    engine::LogCapture cap;
    TreasureItemModel badRecipe;
    badRecipe.numb = 1;
    badRecipe.items->itemID = 999;
    badRecipe.items->bonusItemTypes = Type::Recipe;
    grant->ClaimTreasureItem(badRecipe);
    EXPECT_TRUE(cap.Has("===> null: 999"));
    // The unknown recipe is logged and does not count as an opened box, so the total stays at the
    // two drops above.
    EXPECT_EQ(stats(), before + 2);
}

// Sells exactly what is held, then more. Selling 2 of 2 leaves an empty row that the next grant
// fills again; selling 5 of that must end at 0, not -3, in the live row, its model and the stored
// row alike.
TEST_F(GameItemManagerTest, SellItemNeverStoresANegativeCount) {
    auto* grant = GameItemManager::GetInstance();
    auto reward = Reward(Type::Material, 601, 2);
    grant->ClaimBonusItem(reward, false);
    auto row = Roster().GetItemModelWithID(601);
    auto& model = *row->_itemModel;
    grant->SellItem(model, 2);
    NextFrame();
    EXPECT_EQ(Db().GetAll<ItemsDBModel>().at(0).numb, 0);  // the row stays at 0
    grant->ClaimBonusItem(reward, false);
    grant->SellItem(model, 5);  // more than held
    NextFrame();
    EXPECT_EQ(row->numb, 0);
    EXPECT_EQ(model.numb, 0);
    EXPECT_EQ(Db().GetAll<ItemsDBModel>().at(0).numb, 0);
}

}  // namespace

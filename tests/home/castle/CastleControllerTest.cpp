// The castle upgrade: free from level 1 (with the first ally for a player
// who has none), then the next level's coins and gems, the gem alert before
// the coin alert, nothing past the last level, and the shield and lava trap
// as the level reaches them.
#include <gtest/gtest.h>

#include "battle/CastleManager.h"
#include "data/CastleDBModel.h"
#include "home/HomeNames.h"
#include "home/castle/CastleController.h"
#include "home/map/MapFixture.h"

namespace maptest {
namespace {

using quorvel::home::CastleController;
namespace templates = quorvel::home::templates;

// Four levels: level 2 asks 2000 coins (but the first upgrade is free),
// level 3 asks 3000 coins and 20 gems, level 4 asks 500 coins and no gems.
std::string PricedCastle() {
    // Level 2 carries a price although the first upgrade is free; without it the test could not
    // tell a waived price from a missing one. Level 4 leaves gemUpgrade out, which must read as no
    // gem price.
    return R"({"listCastle":[{"castleId":1,"name":"Keep","listLevelUp":[
        {"blood":1000,"armor":10,"regain":1,"slot":1},
        {"blood":1500,"armor":15,"regain":2,"slot":1,"coinUpgrade":2000},
        {"blood":2000,"armor":20,"regain":3,"slot":2,"coinUpgrade":3000,"gemUpgrade":20},
        {"blood":2600,"armor":25,"regain":4,"slot":3,"coinUpgrade":500}]}]})";
}

// Opens the castle screen on the priced table. Tests press its upgrade through UpgradeCastle, then
// compare the screen's models, the shared profile and the saved row.
class CastleUpgradeTest : public MapFixture {
protected:
    CastleController* screen = nullptr;

    void SetUp() override {
        MapFixture::SetUp();
        // The table goes in before the session is reset and the screen is made, so that the castle
        // is built from these prices.
        assets->SetText("gameCastle", PricedCastle());
        quorvel::shell::GameSession::Current().ResetAll();
        screen = Make<CastleController>(templates::kCastleScreen);
        ASSERT_NE(screen, nullptr);
    }

    void TearDown() override {
        // Emptied while the base fixture is still up, so that no castle state is carried into the
        // next test.
        quorvel::shell::GameSession::Current().ResetAll();
        MapFixture::TearDown();
    }

    // Gives 0 when nothing has been saved. Levels start at 1, so a missing row cannot be mistaken
    // for a saved level.
    int StoredLevel() {
        auto rows = Db().GetAll<quorvel::data::CastleDBModel>();
        return rows.empty() ? 0 : rows.back().level;
    }
};

TEST_F(CastleUpgradeTest, TheFirstUpgradeIsFreeAndBringsTheFirstAlly) {
    auto& player = Profile();
    player.money = 0;
    player.diamond = 0;
    ASSERT_TRUE(Roster().listAllyHeroesDB.empty());
    EXPECT_EQ(screen->lblUpgradeCoin->text, "Free");
    screen->UpgradeCastle();
    // The level lives in the model that drives the screen and in the row that is saved; an upgrade
    // has to move both.
    EXPECT_EQ(screen->curCastleModel->level, 2);
    EXPECT_EQ(screen->curCastleDBModel->level, 2);
    EXPECT_EQ(player.money, 0) << "the level-2 price is not asked";
    EXPECT_TRUE(alerts.empty());
    ASSERT_EQ(Roster().listAllyHeroesDB.size(), 1u);
    EXPECT_EQ(Roster().listAllyHeroesDB.begin()->second->charID, 1);
    EXPECT_EQ(StoredLevel(), 2);
    EXPECT_EQ(screen->lblUpgradeCoin->text, "3,000") << "the next price shows";
}

TEST_F(CastleUpgradeTest, LaterUpgradesCostTheNextLevelsPriceAndAlertGemsFirst) {
    auto& player = Profile();
    player.money = 0;
    player.diamond = 0;
    screen->UpgradeCastle();
    ASSERT_EQ(screen->curCastleModel->level, 2);
    // Level 3 asks 3000 coins and 20 gems and the player has neither, so the order of the two
    // checks decides which alert appears.
    screen->UpgradeCastle();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "no gems") << "both short: the gem alert";
    player.diamond = 20;
    screen->UpgradeCastle();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1], "no coins");
    EXPECT_EQ(screen->curCastleModel->level, 2);
    EXPECT_EQ(player.diamond, 20) << "nothing spent";

    // 3500 - 3000 leaves 500, exactly the price of level 4. A balance equal to the price is enough
    // and may go down to 0.
    player.money = 3500;
    screen->UpgradeCastle();
    EXPECT_EQ(screen->curCastleModel->level, 3);
    EXPECT_EQ(screen->curCastleModel->slot, 2);
    EXPECT_EQ(player.money, 500);
    EXPECT_EQ(player.diamond, 0);
    EXPECT_FALSE(screen->gemPriceObj->activeSelf()) << "level 4 asks no gems";

    screen->UpgradeCastle();
    EXPECT_EQ(screen->curCastleModel->level, 4) << "no gems needed, none owned";
    EXPECT_EQ(player.money, 0);
    EXPECT_EQ(StoredLevel(), 4);
    EXPECT_EQ(screen->lblUpgradeCoin->text, "Max level");
    EXPECT_FALSE(screen->upgradeInfoObj->activeSelf());

    // Plenty of coins rules out the price as the reason for the refusal.
    player.money = 100000;
    screen->UpgradeCastle();
    EXPECT_EQ(screen->curCastleModel->level, 4) << "the last level stays";
    EXPECT_EQ(player.money, 100000);
}

// Levels 3 and 4, and 7 and 8, stand on the two sides of each threshold. Level 10 is beyond the
// four-level table, so the labels must follow from the number alone.
TEST_F(CastleUpgradeTest, TheShieldComesAtLevelFourAndTheLavaTrapAtEight) {
    struct Case {
        int level;
        const char* shield;
        const char* lava;
    } cases[] = {{1, "Castle lv 4", "Castle lv 8"}, {3, "Castle lv 4", "Castle lv 8"}, {4, "Shield", "Castle lv 8"},
                 {7, "Shield", "Castle lv 8"},      {8, "Shield", "Lava Trap"},        {10, "Shield", "Lava Trap"}};
    for (const auto& c : cases) {
        screen->curCastleModel->level = c.level;
        screen->CheckSkillCastle();
        EXPECT_EQ(screen->lbbShield->text, c.shield) << c.level;
        EXPECT_EQ(screen->lblLarvaTrap->text, c.lava) << c.level;
        EXPECT_EQ(screen->imgSkillShield->color.r, c.level > 3 ? 255 : 128) << c.level;
    }
}

TEST_F(CastleUpgradeTest, ResetBringsTheCastleBackToLevelOneWithNoAllies) {
    // Takes the castle to level 2 and grants the first ally, so the reset has both a level and an
    // ally to undo.
    screen->UpgradeCastle();
    auto* store = quorvel::battle::CastleManager::GetInstance();
    store->curCastleDBModel->leftHero2 = 3;
    store->ResetData();
    auto rows = Db().GetAll<quorvel::data::CastleDBModel>();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().level, 1);
    EXPECT_EQ(rows.back().leftHero2, 0);
    // The instance is asked for again instead of using the old pointer, and GetCastleData then
    // loads from the row the reset left behind.
    auto* fresh = quorvel::battle::CastleManager::GetInstance();
    fresh->GetCastleData();
    EXPECT_EQ(fresh->curCastleModel->level, 1);
    EXPECT_TRUE(fresh->listSupportHero.empty());
}

}  // namespace
}  // namespace maptest

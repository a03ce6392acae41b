/*
 * Checks the arithmetic of the profile's money and diamond balances, and what a spend leaves
 * behind in the preference totals, the quest counters and the stored row. The model's own methods
 * change a balance and its running total, while SpendMoney and SpendDiamond on the manager also
 * feed the quest rows that the fixture's two lookups read. Saving is a separate, queued step, so
 * the stored balance changes after NextFrame() and not before.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "data/PlayerDataModel.h"
#include "data/SaveFixture.h"

using namespace quorvel::data;

using quorvel::data::CurrencyDestination;
using quorvel::data::PlayerManager;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class PlayerDataModelTest : public datatest::SaveFixture {
protected:
    engine::Preferences& prefs = engine::Preferences::Shared();
    PlayerManager* store = nullptr;
    void SetUp() override {
        SaveFixture::SetUp();
        store = PlayerManager::GetInstance();
    }
    // Gives Value1 of the first matching row. A result of -1 means that no such row exists, which
    // the tests keep apart from a row that counted 0.
    int Using(int target, int destination) const {
        for (const auto& q : store->_questData) {
            if (q->Type == "Using" && q->TargetID == target && q->Value2 == destination) return q->Value1;
        }
        return -1;
    }
    int Shop(int target, int action) const {
        for (const auto& q : store->_questData) {
            if (q->Type == "Shop" && q->TargetID == target && q->Value2 == action) return q->Value1;
        }
        return -1;
    }
};

// Balances and running totals never wrap: 64-bit sums clamped to 0 .. INT_MAX.
TEST_F(PlayerDataModelTest, IncreasesTakeTheMagnitudeAndClamp) {
    struct Case {
        int balance, total, value, wantBalance, wantTotal;
    };
    const Case cases[] = {
        {100, 0, -50, 150, 50},
        {100, 7, 50, 150, 57},
        {2'000'000'000, 2'100'000'000, 2'000'000'000, kMax, kMax},
        {kMax, kMax, 1, kMax, kMax},
        {0, 0, kMin, kMax, kMax},  // |INT_MIN| does not fit: clamped
        {5, 0, 0, 5, 0},
    };
    // In the third case the sums are 4,000,000,000 and 4,100,000,000, both above INT_MAX
    // (2,147,483,647), so balance and total both end at kMax.
    for (const Case& c : cases) {
        PlayerDataModel p;
        p.money = c.balance;
        p.diamond = c.balance;
        prefs.SetInt("totalCoins", c.total);
        prefs.SetInt("totalDiamond", c.total);
        p.IncreaseMoney(c.value, CurrencyDestination::Ingame);
        p.IncreaseDiamond(c.value, CurrencyDestination::IAP);
        EXPECT_EQ(p.money, c.wantBalance) << c.balance << " + " << c.value;
        EXPECT_EQ(p.diamond, c.wantBalance) << c.balance << " + " << c.value;
        EXPECT_EQ(prefs.GetInt("totalCoins"), c.wantTotal);
        EXPECT_EQ(prefs.GetInt("totalDiamond"), c.wantTotal);
    }
}

// The used totals grow by the amount asked for, not by what the balance could cover: taking 150
// from 100 leaves 0 and records 150. A negative value counts by its magnitude, so -30 takes 100
// down to 70.
TEST_F(PlayerDataModelTest, DecreasesStopAtZeroAndClampTheirTotals) {
    struct Case {
        int balance, used, value, wantBalance, wantUsed;
    };
    const Case cases[] = {
        {100, 0, 150, 0, 150},
        {100, 0, -30, 70, 30},
        {kMax, 0, kMin, 0, kMax},
        {10, kMax - 5, 10, 0, kMax},
    };
    for (const Case& c : cases) {
        PlayerDataModel p;
        p.money = c.balance;
        p.diamond = c.balance;
        prefs.SetInt("totalCoinsUsed", c.used);
        prefs.SetInt("diamondUsed", c.used);
        p.DecreaseMoney(c.value, CurrencyDestination::Castle);
        p.DecreaseDiamond(c.value, CurrencyDestination::Castle);
        EXPECT_EQ(p.money, c.wantBalance) << c.balance << " - " << c.value;
        EXPECT_EQ(p.diamond, c.wantBalance);
        EXPECT_EQ(prefs.GetInt("totalCoinsUsed"), c.wantUsed);
        EXPECT_EQ(prefs.GetInt("diamondUsed"), c.wantUsed);
    }
}

TEST_F(PlayerDataModelTest, SpendingIsReportedToTheQuestCounters) {
    PlayerDataModel p;
    p.money = 100;
    p.diamond = 100;
    store->SpendMoney(p, 150, CurrencyDestination::Shop);
    // The counter gets the full 150 although the balance held 100. Target 0 stands for money and
    // target 1, further down, for diamonds.
    EXPECT_EQ(Using(0, 1), 150);
    EXPECT_EQ(Shop(1, 0), 150);
    // Shop target 0 counts purchases, so one spend of 150 gives 1 here and 150 under target 1.
    EXPECT_EQ(Shop(0, 0), 1);

    store->SpendDiamond(p, 20, CurrencyDestination::Castle);
    EXPECT_EQ(std::make_pair(p.money, p.diamond), std::make_pair(0, 80));
    EXPECT_EQ(Using(1, 5), 20);
    EXPECT_EQ(Shop(2, 0), -1);  // no shop counter for the castle

    store->SpendMoney(p, 0, CurrencyDestination::Raid);  // 0 still reaches the counters
    EXPECT_EQ(Using(0, 9), 0);
}

TEST_F(PlayerDataModelTest, TheProfileRowAloneCountsNoQuest) {
    PlayerDataModel p;
    p.money = 100;
    p.DecreaseMoney(30, CurrencyDestination::Shop);
    p.DecreaseDiamond(30, CurrencyDestination::Shop);
    EXPECT_EQ(p.money, 70);
    EXPECT_EQ(Using(0, 1), -1);
    EXPECT_EQ(Shop(1, 0), -1);
}

TEST_F(PlayerDataModelTest, NothingIsStoredUntilTheCallerSaves) {
    auto profile = std::make_shared<PlayerDataModel>();
    profile->id = 1;
    profile->money = 10;
    store->SetPlayerData(profile);
    // The manager holds this same object, so the change reaches the later save without another
    // SetPlayerData.
    profile->IncreaseMoney(5, CurrencyDestination::Ingame);
    EXPECT_EQ(store->ds->First<PlayerDataModel>()->money, 10);
    store->SavePlayerData();
    EXPECT_EQ(store->ds->First<PlayerDataModel>()->money, 10);  // the write runs next frame
    NextFrame();
    EXPECT_EQ(store->ds->First<PlayerDataModel>()->money, 15);
}

TEST(PlayerDataModelRules, StageAndCoinMultiplier) {
    struct Case {
        int zone, stage, userStage, multiply;
    };
    const Case cases[] = {{1, 0, 0, 1},  {1, 1, 1, 1},  {2, 3, 13, 1}, {3, 10, 30, 1},
                          {4, 1, 31, 2}, {7, 5, 65, 2}, {8, 0, 70, 3}, {10, 10, 100, 3}};
    // The user stage is (zone - 1) * 10 + stage, so zone 7, stage 5 gives 65. The cases pin both
    // sides of the multiplier's steps: zones 3 and 4 give 1 and 2, zones 7 and 8 give 2 and 3.
    for (const Case& c : cases) {
        PlayerDataModel p;
        p.zoneID = c.zone;
        p.stageID = c.stage;
        EXPECT_EQ(p.GetUserStage(), c.userStage) << c.zone << "/" << c.stage;
        EXPECT_EQ(p.GetCoinsMultiply(), c.multiply) << c.zone;
    }
}

}  // namespace

/*
 * Covers the quest counters, the claim lists and the daily statistics, with their lifetime and
 * daily halves. Counting calls find or make a row by type, target and second value, add to both
 * halves and write it at once; queries sum the matching rows. A daily value counts while its date
 * is the current one, and the day change clears the daily half but keeps the lifetime one. Claims
 * live as lists in memory and as joined text in the profile, and both forms have to agree.
 */
#include <gtest/gtest.h>

#include "data/QuestHelper.h"
#include "data/SaveFixture.h"

using namespace quorvel::data;

using quorvel::data::PlayerManager;
using quorvel::data::QuestType;

namespace {

// The first argument of the query methods: the running total or today's part of it.
constexpr int kLifetime = 0;
constexpr int kDaily = 1;

class QuestCountersTest : public datatest::SaveFixture {
protected:
    PlayerManager* store = nullptr;
    void SetUp() override {
        SaveFixture::SetUp();
        store = PlayerManager::GetInstance();
        auto profile = std::make_shared<PlayerDataModel>();
        profile->id = 1;
        // Zone 2 and stage 4 make stage id (2 - 1) * 10 + 4 = 14, the number used in the stage
        // tests.
        profile->zoneID = 2;
        profile->stageID = 4;
        // The profile has to be set before GetPlayerData(), which uses it while loading the
        // statistics and quest rows.
        store->SetPlayerData(profile);
        store->GetPlayerData();
    }
    // Ignores Value2, so with several rows for one target it gives the first one.
    std::shared_ptr<PlayerQuestData> Row(const std::string& type, int target) {
        for (const auto& q : store->_questData) {
            if (q->Type == type && q->TargetID == target) return q;
        }
        return nullptr;
    }
    std::vector<PlayerQuestData> Stored() { return store->ds->GetAll<PlayerQuestData>(); }
};

TEST_F(QuestCountersTest, KillsAddUpPerEnemy) {
    store->SaveKillQuestData(std::map<int, int>{{7, 3}});
    auto row = Row("Kill", 7);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Value1, 3);
    // Kills have no second key, which is stored as -1.
    EXPECT_EQ(row->Value2, -1);
    EXPECT_EQ(row->DailyDate, "03/14/2026");
    EXPECT_EQ(row->DailyCurrentValue, 3);
    EXPECT_GT(row->questID, 0);  // written at once, key assigned
    store->SaveKillQuestData(std::map<int, int>{{7, 2}, {9, 1}});
    EXPECT_EQ(row->Value1, 5);
    EXPECT_EQ(row->DailyCurrentValue, 5);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].Value1, 5);
    // Target 0 asks for every enemy together: 5 + 1 = 6.
    EXPECT_EQ(store->GetCurrentKillQuest(kLifetime, 0), 6);
    EXPECT_EQ(store->GetCurrentKillQuest(kDaily, 7), 5);
}

TEST_F(QuestCountersTest, ShopSpendingCountsAmountAndPurchases) {
    store->SaveCurrentUsingQuest(0, 3, 500);
    store->SaveCurrentShopQuest(1, 0, 500);
    store->SaveCurrentShopQuest(1, 0, 20);
    EXPECT_EQ(store->GetCurrentUsingQuest(kLifetime, 0), 500);
    EXPECT_EQ(store->GetCurrentShopQuest(kLifetime, 1, 0), 520);
    // Each shop spend also adds 1 under target 0, so two purchases of 500 and 20 give 520 there
    // and 2 here.
    EXPECT_EQ(store->GetCurrentShopQuest(kLifetime, 0, 0), 2);
    EXPECT_EQ(store->GetCurrentShopQuest(kLifetime, 0, 1), 0);
    // One spending row, one row for the amount and one for the number of purchases; the second
    // purchase reused its rows.
    EXPECT_EQ(Stored().size(), 3u);
}

TEST_F(QuestCountersTest, CountingFamiliesKeepTheirKeys) {
    struct Case {
        std::function<void()> count;
        std::function<int(int)> query;  // by sequence type
        int lifetime;
    };
    const std::vector<Case> cases = {
        {[&] { store->SaveCompleteStage(14); }, [&](int) { return store->GetCurrentCompleteStage(14, true); }, 1},
        {[&] { store->SaveCurrentUpgradeQuest(3, 1); }, [&](int t) { return store->GetCurrentUpgradeQuest(t, 3); }, 1},
        {[&] { store->SaveCurrentEvovleQuest(0, 2); }, [&](int t) { return store->GetCurrentEvovleQuest(t, 0); }, 2},
        {[&] { store->SaveCurrentChestQuest(4, 5); }, [&](int t) { return store->GetCurrentChestQuest(t, 4); }, 5},
        {[&] { store->SaveCurrentLuckySpinQuest(0, 1); }, [&](int t) { return store->GetCurrentLuckySpinQuest(t, 0); },
         1},
    };
    for (const Case& c : cases) {
        // Counting twice shows that the second call finds the row of the first one; a wrong key
        // would make a new row and upset the number of rows at the end.
        c.count();
        EXPECT_EQ(c.query(kLifetime), c.lifetime);
        c.count();
        EXPECT_EQ(c.query(kLifetime), 2 * c.lifetime);
        EXPECT_EQ(c.query(kDaily), 2 * c.lifetime);
    }
    EXPECT_EQ(Row("CompleteStage", 14)->Value2, 0);
    EXPECT_EQ(Row("Upgrade", 3)->Value2, -1);
    // With false the result is 4, the stageID of the fixture's profile, and not the completion
    // count of 2.
    EXPECT_EQ(store->GetCurrentCompleteStage(14, false), 4);
    EXPECT_EQ(store->GetCurrentStageId(), 14);
    EXPECT_EQ(Stored().size(), cases.size());
}

TEST_F(QuestCountersTest, CountersNeverWrap) {
    store->SaveCurrentUsingQuest(1, 1, 2'000'000'000);
    store->SaveCurrentUsingQuest(1, 1, 2'000'000'000);
    EXPECT_EQ(Row("Using", 1)->Value1, 2'147'483'647);
    // A different second value makes a second row for the same target. The query then adds
    // 2,147,483,647 and 2,000,000,000, so its sum has to be clamped as well as each row.
    store->SaveCurrentUsingQuest(1, 2, 2'000'000'000);
    EXPECT_EQ(store->GetCurrentUsingQuest(kLifetime, 1), 2'147'483'647);
}

TEST_F(QuestCountersTest, ARowCountedOnAnEarlierDayAnswersNothingDaily) {
    store->SaveCurrentChestQuest(1, 4);
    auto row = Row("Chest", 1);
    // The stale value of 4 is still in the row; the query hides it by comparing dates. Text that
    // does not parse as a date is treated the same way and must not throw.
    row->DailyDate = "03/13/2026";
    EXPECT_EQ(store->GetCurrentChestQuest(kDaily, 1), 0);
    EXPECT_EQ(store->GetCurrentChestQuest(kLifetime, 1), 4);
    row->DailyDate = "not a date";
    EXPECT_EQ(store->GetCurrentChestQuest(kDaily, 1), 0);
}

TEST_F(QuestCountersTest, ClaimKeys) {
    // The dot keeps pairs apart that would otherwise run together: 12 and 3, like 1 and 23, would
    // both read 123.
    EXPECT_EQ(PlayerManager::ClaimKey(12, 3), "12.3");
    EXPECT_EQ(PlayerManager::ClaimKey(1, 23), "1.23");
    store->AddQuestClaimList(3, 2);
    EXPECT_TRUE(store->CheckQuestClaimState(false, 3, 2));
    EXPECT_FALSE(store->CheckQuestClaimState(true, 3, 2));
    store->AddQuestClaimList(1, 1);
    store->AddQuestClaimList(3, 2);
    // Claims are joined by underscores in the order they were made, and the repeated 3.2 is not
    // added again.
    EXPECT_EQ(store->_playerdata->Quest, "3.2_1.1");
    store->AddDailyQuestClaimList(5, 1);
    EXPECT_EQ(store->_playerdata->DailyQuest, "5.1");
    NextFrame();
    EXPECT_EQ(store->ds->First<PlayerDataModel>()->Quest, "3.2_1.1");

    // The lists come back from the profile's texts.
    store->_playerdata->Quest = "1.1__2.3_";
    // Emptied first, so that what is found afterwards can come from the text alone. The double and
    // the trailing underscore must not produce empty keys.
    store->_questClaimedData.clear();
    store->UpdateQuestClaimList();
    EXPECT_EQ(store->_questClaimedData, (std::vector<std::string>{"1.1", "2.3"}));
}

TEST_F(QuestCountersTest, TheNewDayResetClearsEveryTodayCounter) {
    store->SaveCurrentUpgradeQuest(0, 3);
    store->SaveKillQuestData(std::map<int, int>{{2, 4}});
    store->AddDailyQuestClaimList(1, 1);
    GameStatsDBModel& s = *store->_gameStatsDBModel;
    s.todayenemyKill = s.todayBossKill = s.todayLevelPass = s.todayLevelHardPass = 1;
    s.todayAdsReward = s.todayIdleKm = s.todayDealDamage1m = 1;
    // A lifetime figure next to the daily ones, to show that the reset leaves it alone.
    s.enemyKill = 40;
    QuestHelper::OnUpgradeHero(2);
    QuestHelper::OnUpgradeItem(2);
    QuestHelper::OnCollectItem(2);
    QuestHelper::OnCraftItem(2);
    QuestHelper::OnStunZombie(2.5f, 9);
    QuestHelper::OnSlowZombie(2.5f, 9);
    QuestHelper::OnCritZombie(2);
    QuestHelper::OnCollecDrone(2);
    QuestHelper::OnDealDamge(1234.5, 1);
    QuestHelper::OnOpenBox(2);
    QuestHelper::OnGetStarReward(3);

    // Moves the fixture's clock to the next day, so the reset has a new date to stamp on the rows.
    now = now.AddDays(1);
    store->ResetDailyQuest();
    EXPECT_TRUE(store->_dailyQuestClaimedData.empty());
    for (const auto& q : store->_questData) {
        EXPECT_EQ(q->DailyCurrentValue, 0);
        EXPECT_EQ(q->DailyDate, "03/15/2026");
    }
    const int ints[] = {s.todayenemyKill,    s.todayBossKill,      s.todayLevelPass,    s.todayLevelHardPass,
                        s.todayAdsReward,    s.todayIdleKm,        s.todayDealDamage1m, s.todayUpgradeHero,
                        s.todayUpgradeItem,  s.todayCollectWeapon, s.todayCollectDrone, s.todayOpenBox,
                        s.todayGetStarReward};
    for (int v : ints) EXPECT_EQ(v, 0);
    const double doubles[] = {s.todayStunZombie, s.todaySlowZombie, s.todayCritZombie, s.todayDmgDeal,
                              s.todayCraftItem};
    for (double v : doubles) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(s.enemyKill, 40);
    EXPECT_EQ(s.totalUpgradeHero, 2);
    EXPECT_EQ(s.totalDmgDeal, 1234.5);
    // 2.5 has an exact binary form, so the float argument compares equal to the double total.
    EXPECT_EQ(s.totalStunZombie, 2.5);
    EXPECT_EQ(Row("Upgrade", 0)->Value1, 3);

    // The saves are queued: the stored rows change on the next frame.
    EXPECT_EQ(Stored()[0].DailyCurrentValue, 3);
    NextFrame();
    for (const auto& q : Stored()) EXPECT_EQ(q.DailyCurrentValue, 0);
    // The statistics row is saved in the same frame, with the daily star count at 0 and the
    // lifetime count still 3.
    EXPECT_EQ(store->ds->First<GameStatsDBModel>()->todayGetStarReward, 0);
    EXPECT_EQ(store->ds->First<GameStatsDBModel>()->totalGetStarReward, 3);
}

TEST_F(QuestCountersTest, LoadingAfterAnEarlierDayResetsTheDailyParts) {
    store->SaveCurrentChestQuest(0, 6);
    // The evening before the fixture's date, so the next load falls on a later day.
    store->_playerdata->lastTimePlay = engine::DateTime(2026, 3, 13, 22, 0, 0).ToTicksString();
    store->SavePlayerData();
    NextFrame();

    quorvel::shell::GameSession::Current().ResetAll();
    PlayerManager* again = PlayerManager::GetInstance();
    // Repeats the start-up order: the profile with its last play time goes in first, then
    // GetPlayerData() can notice the day change and reset the daily parts.
    again->SetPlayerData(again->GetSavePlayerDataModel());
    again->GetPlayerData();
    ASSERT_EQ(again->_questData.size(), 1u);
    EXPECT_EQ(again->_questData[0]->DailyCurrentValue, 0);
    EXPECT_EQ(again->_questData[0]->Value1, 6);
    // The reset changed the object during loading; its row follows when the queued save runs.
    NextFrame();
    EXPECT_EQ(again->ds->First<PlayerQuestData>()->DailyCurrentValue, 0);
}

TEST_F(QuestCountersTest, ResetQuestAsNewDeletesTheRows) {
    store->SaveCurrentChestQuest(0, 6);
    store->AddQuestClaimList(1, 1);
    store->ResetQuestAsNew();
    // The rows are gone without a frame in between, so this delete is not queued like the saves.
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(store->_questClaimedData.empty());
    EXPECT_EQ(store->_questData.size(), 1u);  // the in-memory list stays
}

TEST_F(QuestCountersTest, AStatisticsRowStartsOnItsFirstActiveDay) {
    // Both the row and the object are removed, so the counting call starts with nothing to add to
    // and must not use the null pointer.
    store->ds->DeleteAll<GameStatsDBModel>();
    store->_gameStatsDBModel.reset();
    QuestHelper::OnOpenBox(1);  // loads (and makes) the row first
    EXPECT_EQ(store->_gameStatsDBModel->dayActive, 1);
    EXPECT_EQ(store->_gameStatsDBModel->totalOpenBox, 1);
    EXPECT_EQ(store->ds->First<GameStatsDBModel>()->dayActive, 1);
}

}  // namespace

// The season: its tiers and dates on a fixed clock, the record's reset to a
// new season and its claim lists, the collect counts' new day, the battle
// pass's claims and packs, and the event quests with the wallet's answer.
#include "data/EventQuestDBModel.h"
#include "data/QuestHelper.h"
#include "engine/Preferences.h"
#include "online/WebBridge.h"
#include "quests/BattlePass.h"
#include "quests/EventHome.h"
#include "quests/EventQuests.h"
#include "quests/QuestsFixture.h"
#include "quests/SeasonData.h"
#include "shell/GameTimeManager.h"

namespace {

using namespace quorvel::quests;
using Type = quorvel::data::BonusItems::BonusItemType;

LevelBonusItemModel Reward(Type type, int id, int amount) {
    LevelBonusItemModel r;
    r.bonusItemTypes = type;
    r.id = id;
    (type == Type::Coins || type == Type::Gem ? r.bonusValue : r.numbBonus) = amount;
    return r;
}

BattlePassSeasonModel ThreeTiers() {
    BattlePassSeasonModel s;
    s.id = 1;
    for (int k = 0; k < 3; ++k) {
        BattlePassAssetModel t;
        t.id = k + 1;
        t.battlePoint = 100 * k;
        t.listFreePassItem = {Reward(Type::Coins, 0, 100 * (k + 1))};
        t.listGoldenPassItem = {Reward(Type::Gem, 0, 10), Reward(Type::Material, 601, 2)};
        s.listBtPassAssetModels.push_back(t);
    }
    return s;
}

class SeasonTest : public queststest::QuestsFixture {
protected:
    void SetUp() override {
        QuestsFixture::SetUp();
        // 14 March 2026 lies in the shipped season (December 2026 on) only when moved; the
        // tests put the game clock where each needs it.
        SetClock(engine::DateTime(2027, 2, 10, 12, 0, 0));
    }
    static void SetClock(engine::DateTime when) { quorvel::shell::GameTimeManager::GetInstance()->SetDateTime(when); }
    EventDataManager& Season() {
        auto* m = EventDataManager::GetInstance();
        m->GetData();
        return *m;
    }
};

TEST_F(SeasonTest, TiersAreFoundByPoints) {
    const BattlePassSeasonModel s = ThreeTiers();
    struct Row {
        int points, current, next;
    } rows[] = {{150, 2, 3}, {100, 1, 2}, {0, 0, 1}, {250, 3, 3}};
    for (const Row& r : rows) {
        EXPECT_EQ(s.getCurrentLevel(r.points).id, r.current) << r.points;
        EXPECT_EQ(s.getNextLevel(r.points).id, r.next) << r.points;
    }
}

TEST_F(SeasonTest, TheShippedSeasonRunsFromItsDatesOnTheGameClock) {
    EventDataManager& m = Season();
    ASSERT_NE(m.Season(), nullptr);
    EXPECT_TRUE(m.HasEvent());
    SetClock(engine::DateTime(2026, 11, 30, 12, 0, 0));
    EXPECT_FALSE(m.Season()->IsStartEvent());
    EXPECT_EQ(m.Season()->GetWaitTime(), 12 * 3600);
    SetClock(engine::DateTime(2027, 12, 1, 0, 0, 0));
    EXPECT_TRUE(m.Season()->IsEndEvent());
    // Dates that do not read count as now: started, not ended.
    BattlePassSeasonModel odd;
    odd.startDate = "soon";
    odd.endDate = "later";
    EXPECT_TRUE(odd.IsInEvent());
}

TEST_F(SeasonTest, ARecordOfAnotherSeasonGivesWayAndClaimsJoinWithUnderscores) {
    quorvel::data::Event1YearDBModel old;
    old.id = 7;
    old.eventPoint = 500;
    Db().Insert(old);
    EventDataManager& m = Season();
    ASSERT_TRUE(m.event1YearDBModel);
    EXPECT_EQ(m.event1YearDBModel->id, 1);
    EXPECT_EQ(m.event1YearDBModel->eventPoint, 0);
    EXPECT_EQ(Db().GetAll<quorvel::data::Event1YearDBModel>().size(), 1u);

    BattlePassAssetModel tier;
    tier.id = 3;
    m.ClaimItem(tier, false);
    tier.id = 4;
    m.ClaimItem(tier, false);
    tier.id = 1;
    m.ClaimItem(tier, true);
    EXPECT_EQ(*m.event1YearDBModel->freeGift, "3_4");
    EXPECT_EQ(*m.event1YearDBModel->goldenPassGift, "1");
    m.UpdateEventData();
    m.GetData();
    EXPECT_TRUE(m.CheckOpenFreeGift(4));
    EXPECT_FALSE(m.CheckOpenFreeGift(2));
}

TEST_F(SeasonTest, TodaysCollectCountStartsAgainOnANewDay) {
    SeasonCollectCounts::Add(1, 2);
    SeasonCollectCounts::Add(1, 1);
    EXPECT_EQ(SeasonCollectCounts::Today(1), 3);
    now = now.AddDays(1);
    EXPECT_EQ(SeasonCollectCounts::Today(1), 0);
    EXPECT_EQ(SeasonCollectCounts::Total(1), 3);
    EXPECT_EQ(EventCollectUI::BusyWait(40), 0);
    EXPECT_EQ(EventCollectUI::BusyWait(55), 15);
    EXPECT_EQ(EventCollectUI::BusyWait(400), 120);
}

TEST_F(SeasonTest, PassPacksRaiseTheLevelAndFloorThePoints) {
    quorvel::data::Event1YearDBModel r;
    r.eventPoint = 900;
    EXPECT_FALSE(ApplyPassPack(r, kPassPackSilver));
    EXPECT_EQ(r.vipLevel, 1);
    EXPECT_EQ(r.battlePass, 1);
    EXPECT_TRUE(ApplyPassPack(r, kPassPackUpgrade));
    EXPECT_EQ(r.vipLevel, 3);
    EXPECT_EQ(r.eventPoint, 900);  // above the floor: kept
    quorvel::data::Event1YearDBModel low;
    low.eventPoint = 500;
    ApplyPassPack(low, kPassPackUpgrade);
    EXPECT_EQ(low.eventPoint, 830);
    EXPECT_FALSE(ApplyPassPack(low, kPassPackGold));  // no rise: no more quests
}

TEST_F(SeasonTest, ClaimedTiersMergeTheirRewards) {
    const auto merged =
        MergeRewards({Reward(Type::Coins, 0, 100), Reward(Type::Coins, 0, 200), Reward(Type::Coins, 0, 300),
                      Reward(Type::Material, 601, 2), Reward(Type::Gem, 0, 5), Reward(Type::Material, 601, 3)});
    // Coins, gems and item 601 each once; the gems (item id 0) do not join the coins.
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].bonusItemTypes, Type::Coins);
    EXPECT_EQ(merged[0].numbItems, 600);
    EXPECT_EQ(merged[1].itemID, 601);
    EXPECT_EQ(merged[1].numbItems, 5);
    EXPECT_EQ(merged[2].bonusItemTypes, Type::Gem);
    EXPECT_EQ(merged[2].numbItems, 5);
}

TEST_F(SeasonTest, ThePassScreenClaimsEverythingReachedAndTheGoldenTrackOnceOwned) {
    EventDataManager& m = Season();
    m._battlePassAssetData.listBattlePassSeasonModel = {ThreeTiers()};
    m.event1YearDBModel->eventPoint = 100;  // tiers 1 and 2 reached
    auto* pass = Make<Even1YearDetailUI>(Even1YearDetailUI::kTemplate);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->curGiftID, 1);
    EXPECT_EQ(pass->lblCurrentLevel->text, "2");  // exactly at a tier: that tier is the next
    const int coins = Profile().money;
    auto granted = pass->ClaimListItem();
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(Profile().money - coins, 300);
    EXPECT_EQ(*m.event1YearDBModel->freeGift, "1_2");
    EXPECT_FALSE(m.CheckCanOpenGift(1));
    // Owning the pass opens the golden track of the tiers reached.
    // The pass alone (no pass level) offers the golden claim too.
    ApplyPassPack(*m.event1YearDBModel, kPassPack);
    pass->LoadBattlePass();
    EXPECT_TRUE(m.CheckCanOpenGift(1));
    const int gems = Profile().diamond;
    granted = pass->ClaimListItem();
    EXPECT_EQ(Profile().diamond - gems, 20);
    EXPECT_EQ(*m.event1YearDBModel->goldenPassGift, "1_2");
    // Nothing left: an empty claim.
    EXPECT_TRUE(pass->ClaimListItem().empty());
}

TEST_F(SeasonTest, LanternsFlyOverTheHubTheFifthIsBigAndEachPaysOnce) {
    EventDataManager& m = Season();
    m.event1YearDBModel->vipLevel = 2;  // the first one comes 5 to 14 s in
    engine::Preferences::Shared().SetInt(kNumbBatKey, 4);
    auto* spawner = Make<EventCollectUI>(EventCollectUI::kTemplate);
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->gameObject()->GetComponentsInChildren<EventCollectible>().size(), 0u);
    // The hub's page hidden and shown again (a tab switch) keeps the lanterns coming.
    spawner->gameObject()->SetActive(false);
    spawner->gameObject()->SetActive(true);
    Seconds(15);
    const auto lanterns = spawner->gameObject()->GetComponentsInChildren<EventCollectible>();
    ASSERT_EQ(lanterns.size(), 1u);
    EXPECT_TRUE(lanterns[0]->isBigEvent);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(kNumbBatKey), 5);
    const int points = m.event1YearDBModel->eventPoint;
    lanterns[0]->CollectPrize();
    lanterns[0]->CollectPrize();  // a tap and a shot arriving after it
    EXPECT_EQ(m.event1YearDBModel->eventPoint - points, 2);
    EXPECT_EQ(SeasonCollectCounts::Today(m.eventId), 2);
    // The next comes 20 to 34 s later, a normal one.
    for (int s = 0; s < 40 && engine::Preferences::Shared().GetInt(kNumbBatKey) < 6; ++s) Seconds(1);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(kNumbBatKey), 6);
    EventCollectible* next = nullptr;
    for (auto* l : spawner->gameObject()->GetComponentsInChildren<EventCollectible>())
        if (!l->isClaim) next = l;
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isBigEvent);
}

TEST_F(SeasonTest, ThePanelShowsTheTierRedrawsOnNewPointsAndFollowsTheSeasonsClose) {
    EventDataManager& m = Season();
    m.event1YearDBModel->eventPoint = 420;  // past tier 8 (385 points), short of tier 9 (460)
    auto* panel = Make<EVent1YearHomeUI>(EVent1YearHomeUI::kTemplate);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->lblPoint->text, "8");
    m.AddEventPoint(50);  // a claim paid while the panel shows
    Seconds(0.1f);
    EXPECT_EQ(panel->lblPoint->text, "9");
    EXPECT_TRUE(panel->body->activeSelf());

    // The shipped season ends on 30 November 2027 at 23:59:59.
    struct Row {
        engine::DateTime when;
        int status;
        bool shown;
    } rows[] = {{engine::DateTime(2027, 11, 30, 12, 0, 0), EventDataManager::kStatusRunning, true},
                {engine::DateTime(2027, 12, 3, 12, 0, 0), EventDataManager::kStatusEnded, false},
                {engine::DateTime(2027, 12, 6, 12, 0, 0), EventDataManager::kStatusClosed, false}};
    for (const Row& r : rows) {
        SetClock(r.when);
        panel->LoadBattlePass();
        EXPECT_EQ(m.event1YearDBModel->eventStatus, r.status) << r.when.Format("yyyy-MM-dd");
        EXPECT_EQ(panel->body->activeSelf(), r.shown) << r.when.Format("yyyy-MM-dd");
    }
}

class EventQuestTest : public SeasonTest {
protected:
    EventQuestManager& Quests() { return *EventQuestManager::GetInstance(); }
    static void NewDay() { engine::Preferences::Shared().SetInt(EventQuestManager::kNewDayKey, 1); }
};

TEST_F(EventQuestTest, TodaysSetHoldsFiveOrSevenAndAPackAddsTwoOnce) {
    Season();
    NewDay();
    EXPECT_EQ(Quests().GetListDailyQuest().size(), 5u);
    auto record = EventDataManager::GetInstance()->GetEventDataMode();
    ASSERT_TRUE(ApplyPassPack(*record, kPassPackGold));
    Quests().AddNewQuestForVipUser();
    EXPECT_EQ(Quests().GetListDailyQuest().size(), 7u);
    ApplyPassPack(*record, kPassPackUpgrade);
    Quests().AddNewQuestForVipUser();
    EXPECT_EQ(Quests().GetListDailyQuest().size(), 7u);
    // The set is kept: a restart restores it.
    const std::string saved = Quests().GetEventDailyQuest();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '#'), 6);
}

TEST_F(EventQuestTest, CountersFinishStepsAndAClaimPaysThePointsOfItsStep) {
    Season();
    EventQuestManager& q = Quests();
    auto* stats = quorvel::data::QuestHelper::GameStageDBModel();
    stats->enemyKill = 200;  // the season's kill quest: 200, then 1000
    q.CheckEventQuest();
    std::shared_ptr<quorvel::data::EventQuestDBModel> kills;
    for (const auto& row : q.GetListProgressQuest())
        if (row->questID == 2) kills = row;
    ASSERT_TRUE(kills);
    EXPECT_EQ(kills->status, static_cast<int>(DailyQuestStatus::Finished));
    auto* season = EventDataManager::GetInstance();
    const int before = season->event1YearDBModel->eventPoint;
    EXPECT_EQ(q.ExecuteClaim(*kills), 20);
    EXPECT_EQ(season->event1YearDBModel->eventPoint - before, 20);
    EXPECT_EQ(kills->currentStep, 1);
    EXPECT_EQ(kills->status, static_cast<int>(DailyQuestStatus::Doing));
    // Past the next target already: finished again at once. At pass level 3 points double.
    stats->enemyKill = 6000;
    q.CheckEventQuest();
    season->event1YearDBModel->vipLevel = 3;
    EXPECT_EQ(q.ExecuteClaim(*kills), 80);
    EXPECT_EQ(kills->status, static_cast<int>(DailyQuestStatus::Finished));
    EXPECT_EQ(q.ExecuteClaim(*kills), 160);
    EXPECT_EQ(kills->status, static_cast<int>(DailyQuestStatus::Claimed));
    // A login quest counts new days.
    NewDay();
    q.CheckEventQuest();
    for (const auto& row : q.GetListProgressQuest()) {
        if (row->questID == 1) {
            EXPECT_EQ(row->questValue, 1);
        }
    }
}

TEST_F(EventQuestTest, ASeasonChangeStartsTheQuestsOver) {
    Season();
    auto* stats = quorvel::data::QuestHelper::GameStageDBModel();
    stats->enemyKill = 500;
    Quests().CheckEventQuest();
    quorvel::data::Event1YearDBModel old;
    old.id = 9;
    Db().DeleteAll<quorvel::data::Event1YearDBModel>();
    Db().Insert(old);
    stats->enemyKill = 0;
    EventDataManager::GetInstance()->GetData();
    for (const auto& row : Quests().GetListProgressQuest()) EXPECT_EQ(row->currentStep, 0);
}

}  // namespace

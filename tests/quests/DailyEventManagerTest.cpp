// The day's daily events: the roll, the reload after a start, progress from
// today's counters, the prize draws and the claims.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/EventDBModel.h"
#include "data/QuestHelper.h"
#include "data/StaticDataFixture.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/ServiceSlot.h"
#include "quests/DailyEventManager.h"
#include "quests/QuestsServices.h"

namespace {

using namespace quorvel::quests;
using quorvel::data::EventDBModel;
using quorvel::data::GameItemsType;

// Events 1..n, each with one task of type (id - 1) % 5 needing 10 x id.
std::string EventsJson(int n) {
    // With six events the type list wraps: event 6 takes types[0] again, so events 1 and 6 are
    // both Time tasks, needing 10 and 60.
    std::string out = R"({"listDailyEventModel":[)";
    for (int id = 1; id <= n; ++id) {
        if (id > 1) out += ",";
        const char* types[] = {"Time", "LevelPass", "HardLevelPass", "KillEnemy", "KillBoss"};
        // Only the common rate is above 0, so with this table the draw for a rolled task stays
        // within the Common prizes.
        out += R"({"id":)" + std::to_string(id) + R"(,"name":"Event )" + std::to_string(id) +
               R"(","description":"d","listEventType":[{"id":1,"name":"Task","eventType":")" + types[(id - 1) % 5] +
               R"(","RequestValue1":)" + std::to_string(10 * id) +
               R"(,"commonPrizeRate":100,"rarePrizeRate":0,"epicPrizeRate":0,"legendDaryPrizeRate":0}]})";
    }
    return out + "]}";
}

// Builds one prize entry. The raw string runs over a line break that falls between two members,
// where JSON allows white space. The item list is the same whatever the prize type is, so a coin
// prize carries it too.
std::string Prize(int id, const char* type, const char* rare, int lo, int hi, int fix) {
    return R"({"id":)" + std::to_string(id) + R"(,"name":"Prize )" + std::to_string(id) + R"(","prizeType":")" + type +
           R"(","minValue":)" + std::to_string(lo) + R"(,"maxValue":)" + std::to_string(hi) + R"(,"fixValue":)" +
           std::to_string(fix) + R"(,"PrizeRare":")" + rare + R"(",
             "listItemsNormal":[{"numb":2,"dropRate":100,"items":{"itemID":601,"bonusItemTypes":"Material"}}]})";
}

class DailyEventTest : public datatest::StaticDataFixture {
protected:
    // What the timeOnline service reports. The lambda in SetUp reads it at each call, so a test
    // may change it at any moment.
    int online = 0;
    // One loot box popup as it was asked for, copied into plain numbers so that the check does not
    // depend on the model staying alive.
    struct Box {
        int id;
        int type;
        int count;
    };
    std::vector<Box> boxes;
    // One text per money popup, as "coins/gems/tickets note". The popup's third number is left
    // out, and the space before the note is there even when the note is empty.
    std::vector<std::string> notices;

    // Puts the tables and services in place and leaves Start() to Manager(), so a test can still
    // replace either table before the data is loaded.
    void SetUp() override {
        StaticDataFixture::SetUp();
        // Common has two prizes, and Rare, Epic and Legendary have one each. Prize 1 is the only
        // one with a range (1500 to 4800); the others pay by their fixed value.
        SetPrizes({Prize(1, "coins", "Common", 1500, 4800, 0), Prize(2, "gem", "Common", 0, 0, 3),
                   Prize(3, "raidTicket", "Rare", 0, 0, 4), Prize(4, "items", "Epic", 0, 0, 2),
                   Prize(5, "coins", "Legendary", 0, 0, 9000)});
        assets->SetText("dailyEvent", EventsJson(6));
        auto& s = QuestsServices::Get();
        s.timeOnline = [this] { return online; };
        s.showPopupLootBoxInfo = [this](const std::shared_ptr<quorvel::data::TreaSureModel>& box, int n) {
            boxes.push_back({box->id, static_cast<int>(box->treasureType), n});
        };
        s.showPopupAddMoney = [this](int c, int g, int, int r, const std::string& note) {
            notices.push_back(std::to_string(c) + "/" + std::to_string(g) + "/" + std::to_string(r) + " " + note);
        };
    }
    void TearDown() override {
        // The service lambdas hold this fixture's address, so they are dropped before the fixture
        // goes away.
        engine::ServiceSlots::ClearAll();
        StaticDataFixture::TearDown();
    }

    // Replaces the whole prize table, not single entries. Call it before Manager(), which starts
    // the data.
    void SetPrizes(const std::vector<std::string>& prizes) {
        std::string list;
        for (const auto& p : prizes) list += (list.empty() ? "" : ",") + p;
        assets->SetText("eventPrize", R"({"listPrizeModel":[)" + list + "]}");
    }

    // Runs Start() on each call, so a second call within a test stands for a restart of the game.
    // Copy what you need from the first manager before calling it again.
    DailyEventManager& Manager() {
        Start();
        return *DailyEventManager::GetInstance();
    }

    // Only raises the flag. The roll itself happens in the next CheckDailyEvent, which sets the
    // flag back to 0.
    static void NewDay() { engine::Preferences::Shared().SetInt(DailyEventManager::kDailyEventKey, 1); }

    // Being a set, this drops repeats: a size of 5 means five different events, not merely five
    // tasks.
    std::set<int> RolledEvents(const DailyEventManager& m) const {
        std::set<int> events;
        for (const auto& t : m.listDailyEventModel) events.insert(t->eventDBModel->eventMainId);
        return events;
    }
};

TEST_F(DailyEventTest, AWeekdayRollsThreeOrFourEventsAndAWeekendFive) {
    // Saturday 14 March 2026, then Wednesday 18 March.
    DailyEventManager& m = Manager();
    NewDay();
    m.CheckDailyEvent();
    // The table holds six events, so a weekend roll has to leave one out.
    EXPECT_EQ(RolledEvents(m).size(), 5u);
    EXPECT_EQ(engine::Preferences::Shared().GetInt(DailyEventManager::kDailyEventKey), 0);
    // Each event has a single task, so the save holds one row per rolled event.
    EXPECT_EQ(Db().GetAll<EventDBModel>().size(), 5u);

    now = engine::DateTime(2026, 3, 18, 9, 0, 0);
    // Collects every size seen over the weekday rolls. The check at the end needs both 3 and 4 to
    // turn up and nothing else; if the two were equally likely, twenty rolls would miss one of
    // them about twice in a million runs.
    std::set<size_t> sizes;
    for (int day = 0; day < 20; ++day) {
        NewDay();
        m.CheckDailyEvent();
        sizes.insert(RolledEvents(m).size());
        // Rows are numbered from 1 in roll order; the tasks carry row id + event id x 10.
        for (size_t i = 0; i < m.listDailyEventModel.size(); ++i) {
            const auto& t = m.listDailyEventModel[i];
            EXPECT_EQ(t->eventDBModel->id, static_cast<int>(i) + 1);
            // For example, event 5 rolled as the second row gives 2 + 5 x 10 = 52. Row numbers
            // stay below 10 here, so no two tasks of a roll share an id.
            EXPECT_EQ(t->id, t->eventDBModel->id + t->eventDBModel->eventMainId * 10);
        }
    }
    EXPECT_EQ(sizes, (std::set<size_t>{3, 4}));
}

TEST_F(DailyEventTest, TwoEventsAreBothRolledAndSortedByType) {
    // Two events are fewer than the five a Saturday asks for, so the roll has to stop at the
    // table's size instead of searching for more different events.
    assets->SetText("dailyEvent", EventsJson(2));
    DailyEventManager& m = Manager();
    NewDay();
    m.CheckDailyEvent();
    EXPECT_EQ(RolledEvents(m), (std::set<int>{1, 2}));
    // Event 1 is a Time task and event 2 a LevelPass task. KillBoss would first come with event 5,
    // so its list stays empty.
    EXPECT_EQ(m.listDailyEventTime.size(), 1u);
    EXPECT_EQ(m.listDailyEventLevelPass.size(), 1u);
    EXPECT_TRUE(m.listDailyEventKillBoss.empty());
}

TEST_F(DailyEventTest, AStartRebuildsTheTasksFromTheSaveAndAnEmptyTableRolls) {
    DailyEventManager& first = Manager();
    NewDay();
    first.CheckDailyEvent();
    // Ids are kept in list order, so the comparison further down also proves that the reload keeps
    // the order of the roll.
    std::vector<int> ids;
    for (const auto& t : first.listDailyEventModel) ids.push_back(t->id);

    // The first check has lowered the flag, so after this restart the tasks must come from the
    // saved rows, not from a new roll.
    DailyEventManager& again = Manager();
    again.CheckDailyEvent();
    std::vector<int> reloaded;
    for (const auto& t : again.listDailyEventModel) reloaded.push_back(t->id);
    EXPECT_EQ(reloaded, ids);

    // A first check that finds no row rolls at once.
    Db().DeleteAll<EventDBModel>();
    // The list in memory has to be emptied as well, so that the next check counts as a first one.
    // The flag is still down, which leaves the empty table as the only reason to roll.
    again.listDailyEventModel.clear();
    again.CheckDailyEvent();
    EXPECT_EQ(RolledEvents(again).size(), 5u);
}

TEST_F(DailyEventTest, ProgressComesFromTodaysCountersAndAFinishedTaskStaysFinished) {
    DailyEventManager& m = Manager();
    NewDay();
    m.CheckDailyEvent();
    // The test writes today's counters straight into this shared model, and the next
    // CheckDailyEvent reads them from there.
    auto* stats = quorvel::data::QuestHelper::GameStageDBModel();
    ASSERT_NE(stats, nullptr);
    // Event k's task needs 10 k of its own counter.
    auto task = [&](int event) {
        for (const auto& t : m.listDailyEventModel)
            if (t->eventDBModel->eventMainId == event) return t;
        return std::shared_ptr<DailyEventModel>();
    };
    const std::set<int> rolled = RolledEvents(m);
    // Far above the 10 and 60 that the two Time tasks need, so whichever of them is rolled
    // finishes.
    online = 1000;
    stats->todayLevelPass = 20;      // event 2 needs 20
    stats->todayLevelHardPass = 29;  // event 3 needs 30
    // Kills and boss kills meet the 40 of event 4 and the 50 of event 5 exactly, so reaching the
    // target is enough. Event 3 stays one short.
    stats->todayenemyKill = 40;
    stats->todayBossKill = 50;
    m.CheckDailyEvent();
    // The number depends on the roll: five when event 3 is the one left out, otherwise four.
    int finished = 0;
    for (int e : rolled) {
        const auto t = task(e);
        const bool done = t->eventDBModel->currentValue >= t->eventDBModel->eventValue;
        EXPECT_EQ(t->Status(), done ? kEventFinished : kEventInProgress) << "event " << e;
        if (done) ++finished;
    }
    EXPECT_EQ(m.totalNotifi, finished);
    // The row is saved when a task finishes, and a lower counter later never reopens it.
    stats->todayLevelPass = 0;
    online = 0;
    // Events 1, 2 and 6 are now back below their targets, so this check would reopen them if the
    // status were worked out afresh from the counters.
    m.CheckDailyEvent();
    for (const auto& row : Db().GetAll<EventDBModel>()) {
        if (row.eventMainId == 2 || row.eventMainId == 1 || row.eventMainId == 6) {
            EXPECT_EQ(row.eventStatus, kEventFinished);
        }
    }
    // A second check over tasks that are already finished must not count them again.
    EXPECT_EQ(m.totalNotifi, finished);
}

TEST_F(DailyEventTest, ARollGivesAnotherPrizeOfTheSameRarityWhenOneComesUpTwice) {
    SetPrizes({Prize(1, "coins", "Common", 1000, 2000, 0), Prize(2, "gem", "Common", 0, 0, 3),
               Prize(3, "gem", "Common", 0, 0, 4), Prize(4, "gem", "Rare", 0, 0, 5)});
    DailyEventManager& m = Manager();
    EventTypeModel common;
    common.commonPrizeRate = 100;
    // A multiset keeps repeats, so drawing prize 1 twice would show up as {1, 1, 2} instead of
    // being hidden.
    std::multiset<int> drawn;
    for (int i = 0; i < 3; ++i) drawn.insert(m.GetPrizeNewEvent(common)->id);
    // Three draws over three common prizes: the redraws make them all differ
    // unless ten redraws in a row keep finding taken ones.
    EXPECT_EQ(drawn, (std::multiset<int>{1, 2, 3}));
    for (const auto& [id, count] : m.dictPrizeCount) EXPECT_GE(count, 1) << id;
}

TEST_F(DailyEventTest, EveryEntryOfARarityCanComeUpAndADrawAboveTheRatesIsCommonOrNothing) {
    SetPrizes({Prize(1, "coins", "Common", 1000, 2000, 0), Prize(2, "gem", "Common", 0, 0, 3),
               Prize(3, "raidTicket", "Common", 0, 0, 4), Prize(4, "items", "Rare", 0, 0, 2)});
    DailyEventManager& m = Manager();
    std::set<int> seen;
    // The fixed seed makes the 300 draws the same in each run.
    engine::Random rng(5);
    for (int i = 0; i < 300; ++i) seen.insert(m.listPrizeDetail.GetRandomPrize(GameItemsType::Common, rng)->id);
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));  // the last entry too

    // Rates that add up to 0: a task falls back to a common prize, the boss draw gives none.
    EventTypeModel none;
    for (int i = 0; i < 20; ++i) {
        // Forgets the earlier draws, so each round is a first draw and no redraw for a taken prize
        // comes into play.
        m.dictPrizeCount.clear();
        EXPECT_EQ(m.GetPrizeNewEvent(none)->PrizeRare, GameItemsType::Common);
        EXPECT_EQ(m.GetEventPrizeWithPercent(0, 0, 0, 0), nullptr);
    }
    // The boss draw passes over coins and gems (ten redraws at most, so
    // now and then a currency prize stays).
    int tickets = 0;
    // One common prize in three is a ticket. If each is equally likely, a first draw and ten
    // redraws all miss it with a chance of (2/3)^11, about 1.2 percent, so fewer than one of the
    // 50 draws should end on a currency. The limit of 45 leaves room for five.
    for (int i = 0; i < 50; ++i) {
        auto p = m.GetEventPrizeWithPercent(100, 0, 0, 0);
        ASSERT_NE(p, nullptr);
        if (p->prizeType == EventPrizeType::raidTicket) ++tickets;
    }
    EXPECT_GE(tickets, 45);
}

TEST_F(DailyEventTest, ClaimsPayByPrizeTypeZoneAndVipAndCloseTheTask) {
    DailyEventManager& m = Manager();
    auto& profile = *quorvel::data::PlayerManager::GetInstance()->_playerdata;
    profile.zoneID = 5;
    // Builds a finished task by hand, without a roll, but takes its prize from the loaded table.
    // The row id is 40 + prize id, so the task for prize 2 is saved as row 42, which the last
    // check looks for.
    auto finishedTask = [&](int prizeId) {
        auto t = std::make_shared<DailyEventModel>();
        t->eventDBModel = std::make_shared<EventDBModel>();
        t->eventDBModel->id = 40 + prizeId;
        t->eventDBModel->eventStatus = kEventFinished;
        t->eventPrizeModel = m.GetPrizeWithID(prizeId);
        return t;
    };
    // The coin sums a VIP level may be paid for prize 1 in zone 5. Each sum for level 3 is twice
    // one for level 1.
    struct Case {
        int vip;
        std::set<int> coins;
    } cases[] = {{1, {2000, 4000, 6000, 8000}}, {3, {4000, 8000, 12000, 16000}}};
    for (const Case& c : cases) {
        profile.vipLevel = c.vip;
        std::set<int> paid;
        // The set must match exactly, so all four sums have to come up. With equal chances, 80
        // claims would miss one far less than once in a million runs.
        for (int i = 0; i < 80; ++i) {
            const int before = profile.money;
            m.totalNotifi = 1;
            // A new task for each claim, because a claim closes the task and a closed one pays
            // nothing.
            auto t = finishedTask(1);
            ASSERT_TRUE(m.ClaimEvent(*t));
            paid.insert(profile.money - before);
            EXPECT_EQ(t->Status(), kEventClaimed);
            EXPECT_EQ(m.totalNotifi, 0);
        }
        EXPECT_EQ(paid, c.coins) << "vip " << c.vip;
    }
    // The last notice still belongs to the level 3 round, so it carries the doubling note.
    EXPECT_NE(notices.back().find(" Vip X2"), std::string::npos);

    // Back to level 1, where nothing is doubled, so gems and tickets must match the fixed values 3
    // and 4.
    profile.vipLevel = 1;
    const int gems = profile.diamond, tickets = profile.raidTicket;
    EXPECT_TRUE(m.ClaimEvent(*finishedTask(2)));
    EXPECT_TRUE(m.ClaimEvent(*finishedTask(3)));
    EXPECT_EQ(profile.diamond - gems, 3);
    EXPECT_EQ(profile.raidTicket - tickets, 4);
    EXPECT_EQ(notices.back(), "0/0/4 ");

    // An item prize opens its box: id + 100, the prize's rarity, amount x the VIP factor.
    profile.vipLevel = 2;
    EXPECT_TRUE(m.ClaimEvent(*finishedTask(4)));
    // Exactly one box proves that the coin, gem and ticket claims before it opened none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 104);
    EXPECT_EQ(boxes[0].type, static_cast<int>(GameItemsType::Epic));
    // The amount 2 times the factor 2, so VIP level 2 already doubles.
    EXPECT_EQ(boxes[0].count, 4);

    // Only a finished task pays; a claimed one is saved as claimed.
    auto open = finishedTask(2);
    open->eventDBModel->eventStatus = kEventInProgress;
    // This task shares row id 42 with the gem task claimed above. The rows are read after this
    // refusal, so the check also shows that a refused claim does not write its open status over
    // the claimed row.
    EXPECT_FALSE(m.ClaimEvent(*open));
    bool saved = false;
    for (const auto& row : Db().GetAll<EventDBModel>())
        if (row.id == 42) saved = row.eventStatus == kEventClaimed;
    EXPECT_TRUE(saved);
}

TEST_F(DailyEventTest, ATaskThatCannotBeSavedSaysSo) {
    DailyEventManager& m = Manager();
    engine::LogCapture log;
    // Without its table the write has to fail. SaveEventDBModel is then called with no guard
    // around it, so it must report the failure in the log, with the row's id, and not throw.
    Db().Conn().Execute("DROP TABLE EventDBModel");
    EventDBModel row;
    row.id = 3;
    m.SaveEventDBModel(row);
    EXPECT_TRUE(log.Contains("Daily events: the task 3 was not saved"));
}

}  // namespace

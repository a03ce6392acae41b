// The shared widgets: the countdown never shows "00", the stage gates, the
// damage number's motion, tabs and timed pool returns.
#include <gtest/gtest.h>

#include "data/GamePropertiesManager.h"
#include "data/GamePropertyDB.h"
#include "data/PlayerManager.h"
#include "data/SaveFixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Drawable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/StageGate.h"
#include "screens/TimeCounterControl.h"
#include "shell/AutoDestroy.h"
#include "shell/GameTimeManager.h"
#include "shell/ListItemTab.h"
#include "shell/TextDamage.h"

namespace {
using namespace quorvel::data;
using engine::DateTime;
using engine::GameObject;

// Drives counters frame by frame with an engine of its own. Probes sample the labels after each
// frame, so a test sees which texts a counter showed and in what order.
class CounterTest : public datatest::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        engine_ = std::make_unique<engine::Engine>();
        quorvel::data::PlayerManager::GetInstance();
    }
    void TearDown() override {
        // The engine goes first, while the save data its objects may use is still there.
        engine_.reset();
        SaveFixture::TearDown();
    }
    // A counter of `length` seconds whose stored start lies `agoSeconds` back.
    quorvel::screens::TimeCounterControl* Counter(double agoSeconds, int length, std::vector<std::string>& shown,
                                                  int& finished) {
        // A new key for each counter, so no case reads the start stored by an earlier one.
        const std::string key = "counter" + std::to_string(++made_);
        GamePropertyDB row;
        row.pKey = key;
        const int64_t ticks = now.Ticks() - static_cast<int64_t>(agoSeconds * DateTime::kTicksPerSecond);
        row.pValue = std::to_string(ticks);
        GamePropertiesManager::GetInstance()->SetData(row);
        // The game clock gets the same time the start was computed from, so the counter begins
        // with exactly agoSeconds elapsed.
        quorvel::shell::GameTimeManager::GetInstance()->SetDateTime(now);
        GameObject* g = GameObject::Create("counter");
        g->AddComponent<engine::ui::RectTransform>();
        auto* label = g->AddComponent<engine::ui::Text>();
        auto* c = g->AddComponent<quorvel::screens::TimeCounterControl>();
        c->lblCounter = engine::Ref<engine::ui::Text>(label);
        // Connected before CounterTime, since a counter whose time is already up has to report it
        // too. The handler holds a reference to the caller's variable, so the counter must be
        // destroyed before that goes out of scope.
        c->OnFinishCounter.Connect([&finished] { ++finished; });
        engine::Ref<engine::ui::Text> ref(label);
        probes_.push_back([ref, &shown] {
            // Skips a label that is gone, empty text and repeats: "03" standing for a whole second
            // of frames gives one entry.
            if (auto* t = ref.get(); t && !t->text.empty() && (shown.empty() || shown.back() != t->text))
                shown.push_back(t->text);
        });
        c->CounterTime(key, length);
        return c;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_->Frame();
            for (auto& p : probes_) p();
        }
    }
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::function<void()>> probes_;
    int made_ = 0;
};

TEST_F(CounterTest, NeverShowsZeroZero) {
    struct Case {
        double ago;
        int length;
        std::vector<std::string> shown;
        bool activeAfter;
    } cases[] = {
        {58.5, 60, {"01"}, false},  // one second, then the end
        {59.5, 60, {}, false},      // less than a whole second: ends at once, nothing written
        {0, 3, {"03", "02", "01"}, false},
        {-5, 3, {"03", "02", "01"}, false},  // a start ahead of the game clock: never above the length
        {60, 60, {}, true},                  // already over: the event, the object left as it was
        {3600 * 2, 60, {}, true},
    };
    for (const auto& c : cases) {
        probes_.clear();
        std::vector<std::string> shown;
        int finished = 0;
        auto* counter = Counter(c.ago, c.length, shown, finished);
        GameObject* g = counter->gameObject();
        // At 60 frames a second this runs two seconds past the full length: 300 frames for a
        // length of 3, 3720 for 60.
        Run(60 * (c.length + 2));
        EXPECT_EQ(shown, c.shown) << c.ago;
        EXPECT_EQ(finished, 1) << c.ago;
        EXPECT_EQ(g->activeSelf(), c.activeAfter) << c.ago;
        for (const auto& s : shown) EXPECT_NE(s, "00");
        // Dropped before the next frame runs, because the probes write to shown, which ends with
        // this round.
        probes_.clear();
        engine::Destroy(g);
        Run(1);
    }
}

// The gate is zone 2, stage 5, and the zone decides first: 3-0 is open although its stage is below
// 5, and 1-9 is locked although its stage is above.
TEST(StageGate, LockTable) {
    using quorvel::screens::StageGateLocked;
    struct Case {
        int zone, stage;
        bool locked;
    } cases[] = {{2, 4, true}, {2, 5, false}, {3, 0, false}, {1, 9, true}, {1, 0, true}, {10, 10, false}};
    for (const auto& c : cases) EXPECT_EQ(StageGateLocked(c.zone, c.stage, 2, 5), c.locked) << c.zone << "-" << c.stage;
}

class GateTest : public datatest::SaveFixture {};

// Two widgets hold one gate in different forms: ShowFeatureController as overall stage 15,
// FeatureLock as zone 2, stage 5, since (2 - 1) * 10 + 5 = 15. 2-4 makes 14 and stays shut; 3-0
// makes 20 and opens.
TEST_F(GateTest, ShowFeatureFromItsOverallStage) {
    engine::Engine engine;
    auto* store = quorvel::data::PlayerManager::GetInstance();
    store->_playerdata = std::make_shared<PlayerDataModel>();
    struct Case {
        int zone, stage;
        bool shown;
    } cases[] = {{2, 5, true}, {2, 4, false}, {3, 0, true}};
    for (const auto& c : cases) {
        store->_playerdata->zoneID = c.zone;
        store->_playerdata->stageID = c.stage;
        GameObject* g = GameObject::Create("feature");
        g->AddComponent<quorvel::screens::ShowFeatureController>()->stage = 15;
        engine.Frame();
        EXPECT_EQ(g->activeSelf(), c.shown) << c.zone << "-" << c.stage;
        GameObject* lockObj = GameObject::Create("tab");
        GameObject* pad = GameObject::Create("padlock", lockObj);
        auto* lock = lockObj->AddComponent<quorvel::screens::FeatureLock>();
        lock->zoneID = 2;
        lock->stageID = 5;
        lock->imgLock = engine::Ref<GameObject>(pad);
        int clicks = 0;
        lock->_gameTabBar = [&](int) { ++clicks; };
        engine.Frame();
        EXPECT_EQ(pad->activeSelf(), !c.shown);
        if (c.shown) {
            lock->OnTabButtonClicked(2);
            EXPECT_EQ(clicks, 1);
        }
    }
}

TEST(TextDamage, SwellsRisesFadesThenHides) {
    engine::Engine engine;
    GameObject* g = GameObject::Create("damage");
    g->transform().localPosition = {3, 2, 0};
    auto* text = g->AddComponent<engine::TextRenderer>();
    auto* dmg = g->AddComponent<quorvel::shell::TextDamage>();
    dmg->Show(1234, true);
    EXPECT_EQ(text->text, "1234");
    EXPECT_EQ(text->color.r, dmg->_colorCrit.r);
    engine.RunFrames(12);  // 0.2 s: swollen to 1.5
    EXPECT_NEAR(g->transform().localScale.x, 1.5f, 0.02f);
    EXPECT_NEAR(g->transform().position().y, 2, 0.01f);
    engine.RunFrames(18);  // + 0.3 s: one unit higher, scaled to 0.7
    EXPECT_NEAR(g->transform().position().y, 3, 0.02f);
    EXPECT_NEAR(g->transform().localScale.x, 0.7f, 0.02f);
    EXPECT_NEAR(g->transform().position().x, 3, 1e-4);
    EXPECT_GT(text->color.a, 200);
    // The fade's 0.3 s is 18 frames; two more leave room for it to end and the object to hide.
    engine.RunFrames(20);  // + 0.3 s: faded out and hidden
    EXPECT_LT(text->color.a, 10);
    EXPECT_FALSE(g->activeSelf());
    // Shown again (from the pool), a plain text is visible again.
    g->SetActive(true);
    // The last run left alpha near 0, so Show has to restore it, or a reused text would stay
    // invisible.
    dmg->Show("MISS");
    EXPECT_EQ(text->color.a, 255);
}

TEST(ListItemTab, SelectsOneTabInBothLists) {
    engine::Engine engine;
    GameObject* root = GameObject::Create("tabs");
    auto* tabs = root->AddComponent<quorvel::shell::ListItemTab>();
    for (int i = 0; i < 3; ++i) {
        GameObject* sel = GameObject::Create("sel", root);
        GameObject* content = GameObject::Create("content", root);
        sel->SetActive(i == 0);
        content->SetActive(i == 0);
        tabs->listITemTabSelect.emplace_back(sel);
        tabs->listITemTabContent.emplace_back(content);
    }
    // Tab 0 is already the active one, so this checks that selecting it again does not switch it
    // off.
    tabs->OnSelectTab(0);
    EXPECT_TRUE(tabs->listITemTabContent[0]->activeSelf());
    tabs->OnSelectTab(1);
    EXPECT_FALSE(tabs->listITemTabContent[0]->activeSelf());
    EXPECT_TRUE(tabs->listITemTabContent[1]->activeSelf());
    EXPECT_TRUE(tabs->listITemTabSelect[1]->activeSelf());
    tabs->OnSelectTab(0);
    EXPECT_TRUE(tabs->listITemTabContent[0]->activeSelf());
    EXPECT_FALSE(tabs->listITemTabSelect[1]->activeSelf());
}

TEST(AutoDestroy, WaitsOnGameTimeSoAPauseHoldsIt) {
    engine::Engine engine;
    GameObject* g = GameObject::Create("fx");
    auto* ad = g->AddComponent<quorvel::shell::AutoDestroy>();
    ad->StartDespawn("fx", 0.5f);
    engine::Time::SetTimeScale(0);
    // 120 frames are 2 s, four times the delay, yet none of it may count while the time scale is
    // 0.
    engine.RunFrames(120);
    EXPECT_TRUE(g->activeSelf()) << "paused";
    // Also restores a static setting that would otherwise carry over into later tests. The delay
    // then needs 30 frames, and 40 leave a margin.
    engine::Time::SetTimeScale(1);
    engine.RunFrames(40);
    EXPECT_FALSE(g->activeSelf());
}

}  // namespace

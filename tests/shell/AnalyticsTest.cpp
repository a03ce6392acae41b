// Analytics lines, the application helpers and the frame-time overlay.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/NullRenderer.h"
#include "shell/AnalyticsService.h"
#include "shell/ApplicationHelper.h"
#include "shell/FPSDisplay.h"
#include "shell/GameNotifiManager.h"
#include "shell/ReportEventHelper.h"
#include "support/Files.h"

using namespace quorvel::shell;

using testsupport::ReadAll;
namespace {

// A tick is 100 nanoseconds, so a millisecond is 10,000 ticks: 42 ms adds 420,000. The date is
// fixed at 7 March 2026; both results are dereferenced unchecked, so callers must pass valid
// times.
engine::DateTime At(int h, int m, int s, int ms) {
    const auto t = engine::DateTime::TryFromParts(2026, 3, 7, h, m, s);
    return *engine::DateTime::FromTicks(t->Ticks() + ms * 10'000LL);
}

}  // namespace

// The whole line is compared as text, so the order of the fields, the quoting of numbers such as
// "3" and the three digits of milliseconds are part of the format.
TEST(Analytics, EventLinesHaveNameParametersAndTime) {
    struct Case {
        std::string name;
        AnalyticsService::Parameters params;
        std::string line;
    } cases[] = {
        {"press_shop_tab", {}, R"({"name":"press_shop_tab","parameters":{},"time":"2026-03-07T09:05:03.042Z"})"},
        {"alert_no_gem",
         {{"numb", "3"}},
         R"({"name":"alert_no_gem","parameters":{"numb":"3"},"time":"2026-03-07T09:05:03.042Z"})"},
        {"raid_ticket",
         {{"level_id", "7"}, {"zone_id", "2"}},
         R"({"name":"raid_ticket","parameters":{"level_id":"7","zone_id":"2"},"time":"2026-03-07T09:05:03.042Z"})"},
        {"say \"hi\"\n",
         {{"t", "\xff"}},
         "{\"name\":\"say \\\"hi\\\"\\n\",\"parameters\":{\"t\":\"\xEF\xBF\xBD\"},"
         "\"time\":\"2026-03-07T09:05:03.042Z\"}"},  // bytes that are not UTF-8 become U+FFFD
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalyticsService::EventLine(c.name, c.params, At(9, 5, 3, 42)), c.line) << c.name;
}

TEST(Analytics, PostedEventsAppendToTheDataFolderFile) {
    testsupport::TempFolder folder;
    // The folder is set before the first event is posted, so the lines land in the temporary
    // folder and not in the data of a real run.
    engine::DataFolder::Set(folder.Path());
    // The service is shared by the whole process. A fixed clock makes the time stamps comparable;
    // it is taken out again below so that later tests do not get this time.
    AnalyticsService::Shared().SetClock([] { return At(23, 59, 59, 999); });
    ApplicationHelper::PostAnalyticsEvent("hero_pack_acvite");
    ApplicationHelper::PostAnalyticsEvent("alert_no_coins", {{"numb", "1"}});
    AnalyticsService::Shared().SetClock(nullptr);
    engine::DataFolder::Set("");
    // Two posts give two lines in posting order, each ended by a newline: the second event is
    // added to the file and does not replace the first.
    EXPECT_EQ(ReadAll(folder / "analytics.jsonl"),
              "{\"name\":\"hero_pack_acvite\",\"parameters\":{},\"time\":\"2026-03-07T23:59:59.999Z\"}\n"
              "{\"name\":\"alert_no_coins\",\"parameters\":{\"numb\":\"1\"},\"time\":\"2026-03-07T23:59:59.999Z\"}\n");
}

TEST(ApplicationHelper, SettersIgnoreAbsentTargetsAndTheServiceIsReadyAtStart) {
    engine::Engine engine;
    struct Label : engine::Component {
        std::string text;
    };
    // The pointer needs a type, since SetText must know what kind of target it was given even when
    // there is none.
    Label* none = nullptr;
    ApplicationHelper::SetText(none, "x");
    // A bare nullptr would fit both the GameObject and the Component form; the casts pick each in
    // turn.
    ApplicationHelper::SetActive(static_cast<engine::GameObject*>(nullptr), true);
    ApplicationHelper::SetActive(static_cast<engine::Component*>(nullptr), true);
    engine::GameObject* go = engine::GameObject::Create("label");
    auto* label = go->AddComponent<Label>();
    ApplicationHelper::SetText(label, "Wave 1/3");
    EXPECT_EQ(label->text, "Wave 1/3");
    // Given a component, the call switches off the object that holds it, as the next check on go
    // shows.
    ApplicationHelper::SetActive(label, false);
    EXPECT_FALSE(go->activeSelf());

    auto* helper = engine::GameObject::Create("helper")->AddComponent<ApplicationHelper>();
    // The service is not there right after AddComponent; it is set during the first frame. Code
    // that runs between the two must expect null.
    EXPECT_EQ(helper->mApp, nullptr);
    engine.Frame();
    EXPECT_EQ(helper->mApp, &AnalyticsService::Shared());
}

TEST(ReportEventHelper, StageEventsWriteTheirLines) {
    engine::LogCapture cap;
    // The numbers differ from call to call but do not show in the log: only the fixed text for
    // start, win or lose is written.
    ReportEventHelper::NewStageStart(3, 1);
    ReportEventHelper::NewStageWin(3, 1, 40);
    ReportEventHelper::NewStageLose(3, 2, 41);
    EXPECT_EQ(cap.Texts(),
              (std::vector<std::string>{"StartCampaignLevel Ex", "WinCampaignLevel Ex", "LoseCampaignLevel Ex"}));
}

TEST(GameNotifiManager, FlagsStartClearAndStayForTheRun) {
    // Flags live in the current session, so a reset before the test gives fresh ones and the reset
    // at its end keeps changeHero from reaching other tests.
    quorvel::shell::GameSession::Current().ResetAll();
    GameNotifiManager* flags = GameNotifiManager::GetInstance();
    EXPECT_EQ(quorvel::shell::GameSession::Current().Find<GameNotifiManager>(), flags);
    EXPECT_FALSE(flags->changeItem || flags->changeItemRecipe || flags->changeHero || flags->changeAllies);
    flags->changeHero = true;
    // The instance is fetched anew to show that the flag is kept in the session's one object and
    // is not cleared by being read.
    EXPECT_TRUE(GameNotifiManager::GetInstance()->changeHero);
    quorvel::shell::GameSession::Current().ResetAll();
}

TEST(FPSDisplay, TextAndPlacement) {
    struct Case {
        float dt;
        const char* text;
    } cases[] = {
        {1.0f / 60, "16.7 ms (60 fps)"},
        {0.1f, "100.0 ms (10 fps)"},
        {0.0333f, "33.3 ms (30 fps)"},
        {0.0f, "0.0 ms (\xE2\x88\x9E fps)"},
    };
    // The rate is one over the frame time, rounded: 0.0333 s gives 33.3 ms and 30 fps. A frame
    // time of zero must show the infinity sign rather than a number.
    for (const Case& c : cases) EXPECT_EQ(FPSDisplay::FormatText(c.dt), c.text) << c.dt;

    engine::Engine engine;
    auto* fps = engine::GameObject::Create("fps")->AddComponent<FPSDisplay>();
    // The displayed time closes in on the frame time bit by bit, so it takes many frames before it
    // is within 0.0001 of 1/60.
    for (int i = 0; i < 120; ++i) engine.Frame();
    EXPECT_NEAR(fps->deltaTime, 1.0f / 60, 1e-4);  // smoothed towards the frame time
    const FPSDisplay::Label label = fps->MakeLabel(1080, 1920);
    EXPECT_EQ(label.text, "16.7 ms (60 fps)");
    // The box is 400 wide and ends at the right edge: 1080 - 400 = 680. The text inside it still
    // starts at the top left.
    EXPECT_FLOAT_EQ(label.box.x, 680);
    EXPECT_FLOAT_EQ(label.box.y, 150);
    EXPECT_FLOAT_EQ(label.box.w, 400);
    // The font size fits a fiftieth of the height, rounded down: 1920 / 50 = 38.4 gives 38, and
    // 959 / 50 = 19.18 gives 19 further down.
    EXPECT_EQ(label.fontSize, 38);
    EXPECT_EQ(label.anchor, engine::TextAnchor::TopLeft);
    EXPECT_EQ(label.color.g, 255);
    EXPECT_EQ(label.color.r, 0);
    EXPECT_EQ(fps->MakeLabel(540, 959).fontSize, 19);  // integer division
    // The null renderer counts calls instead of showing pixels, so the test can tell that the
    // overlay is drawn as one text.
    engine::NullRenderer backend;
    fps->Draw(backend, engine::View::Canvas());
    EXPECT_EQ(backend.counts().textDraws, 1);
}

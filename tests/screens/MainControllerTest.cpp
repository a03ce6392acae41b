// The popup host: covered and fast scene changes on the fixed-step clock at
// time scale 1 and 0, closing the current popup, the alerts and the confirm
// popup, the id registry, the stamina and time-online loop.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "data/PlayerData.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "screens/CoverSceneController.h"
#include "screens/HostFixture.h"
#include "screens/PopupAddMoneyUI.h"
#include "screens/PopupConfirmController.h"
#include "shell/AlertController.h"
#include "shell/AnalyticsService.h"
#include "shell/PopupController.h"

using namespace engine;
using quorvel::screens::CoverSceneController;
using quorvel::screens::MainController;
using quorvel::shell::PopupController;
using screenstest::HostFixture;

namespace {

using Place = MainController::Placement;

// Null until the host has a cover, so tests that may run before any covered change check for that.
// It is read from the host each time instead of being kept.
GameObject* Cover(MainController* host) { return host->coverScenePopup.get(); }

// Frames from the call until the cover is switched off again, and the frame
// on which the new scene became active.
struct ChangeTiming {
    // Both stay -1 if the event did not come within the limit. Frames count from 1.
    int sceneFrame = -1;
    int coverOffFrame = -1;
};

// Runs one frame at a time and notes the first on which each event is seen. An inactive cover
// counts only once the new scene is active, so a cover that is not up yet is not taken for one
// that has lifted. Frames already run before this call are not included, and the caller has to add
// them.
ChangeTiming RunChange(HostFixture& f, Engine& engine, MainController* host, const std::string& to, int limit) {
    ChangeTiming t;
    for (int i = 1; i <= limit; ++i) {
        engine.RunFrames(1);
        if (t.sceneFrame < 0 && SceneManager::ActiveSceneName() == to) t.sceneFrame = i;
        GameObject* cover = Cover(host);
        if (t.sceneFrame >= 0 && cover && !cover->activeSelf()) {
            t.coverOffFrame = i;
            break;
        }
    }
    (void)f;
    return t;
}

class MainControllerTest : public HostFixture {};

TEST_F(MainControllerTest, CoveredChangeLiftsOnRealTimeAtEveryTimeScale) {
    // Cover 1.15 s, 0.15 + 0.25 + 0.1 s of clearing up, a tenth of a second
    // before the activation and 1.5 s after it; the fade takes 0.75 s more.
    const double minCovered = 1.15 + 0.15 + 0.25 + 0.1 + 0.1 + 1.5;
    // The waits add up to 3.25 s, so with the fade the cover goes off at 4.0 s at the earliest, or
    // 4.2 s with text assets. Those figures hold for every time scale: on scaled time, scale 0
    // would never finish and scale 2 would take half as long.
    struct Case {
        float timeScale;
        bool textAssets;  // the launch's text-asset holder still exists
    } cases[] = {{1, false}, {0, false}, {2, false}, {0.25f, true}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << (c.textAssets ? ", with text assets" : ""));
        if (c.textAssets) {
            // Made anew for each case that wants it, because the change removes it. It is marked
            // to survive scene loads, so its absence afterwards is the work of the host and not of
            // the load.
            GameObject* holder = GameObject::Create("GameTextAssets");
            DontDestroyOnLoad(holder);
            holder->AddComponent<quorvel::data::GameTextAssets>();
            engine->RunFrames(1);
            ASSERT_NE(quorvel::data::GameTextAssets::GetInstance(), nullptr);
        }
        // The cases share one host and go on from wherever the last one ended, so the target is
        // whichever of the two scenes is not active.
        const std::string from = Scene(), to = from == "A" ? "B" : "A";
        Time::SetTimeScale(c.timeScale);
        // Keeps the count of load lines below to this case alone.
        log->Clear();
        host->goToScecen(to);
        ASSERT_TRUE(host->IsChangingScene());
        ASSERT_NE(Cover(host), nullptr);
        EXPECT_TRUE(Cover(host)->activeSelf()) << "the cover is up at once";
        // 66 frames, just short of the 1.15 s after which the old scene may go.
        Run(1.1);
        EXPECT_EQ(Scene(), from) << "the old scene stays while the cover fades in";
        ChangeTiming t = RunChange(*this, *engine, host, to, Frames(12));
        ASSERT_GE(t.sceneFrame, 0) << "the new scene never came";
        ASSERT_GE(t.coverOffFrame, 0) << "the cover never lifted";
        // RunChange started counting after the 1.1 s already run. A cover that goes off on its
        // frame 175 was therefore up for 1.1 + 2.917, about 4.02 s.
        const double sceneAt = 1.1 + t.sceneFrame / 60.0, offAt = 1.1 + t.coverOffFrame / 60.0;
        const double extra = c.textAssets ? 0.2 : 0.0;
        // The small tolerance absorbs rounding in the sums of fractions. The upper bound below
        // allows 0.35 s, or 21 frames, for steps that are only noticed on the next poll.
        EXPECT_GE(offAt, minCovered + extra + 0.75 - 1e-6);
        EXPECT_LT(offAt, minCovered + extra + 0.75 + 0.35) << "no wait beyond the frames the polling costs";
        // The cover stays 1.5 s after the activation and then fades for 0.75 s, so the real gap is
        // about 2.25 s.
        EXPECT_LT(sceneAt, offAt - 1.5);
        EXPECT_FALSE(host->IsChangingScene());
        EXPECT_EQ(quorvel::data::GameTextAssets::GetInstance(), nullptr) << "the text assets go with the first change";
        EXPECT_EQ(log->Count("Scene loaded: " + to), 1u);
        auto* ctl = Cover(host)->GetComponent<CoverSceneController>();
        ASSERT_NE(ctl, nullptr);
        EXPECT_TRUE(ctl->lblNotes->text.empty()) << "the tip is cleared as the cover fades";
        EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale) << "the host leaves the time scale alone";
        // Reset only after the check above, and needed so that the next case sets up at normal
        // speed.
        Time::SetTimeScale(1);
    }
}

// The host reports the change as finished while the cover is still fading, so a new change can
// start within that fade. The end of the old fade must then leave the cover alone.
TEST_F(MainControllerTest, ChangeRightAfterAChangeKeepsItsCover) {
    host->goToScecen("B");
    while (host->IsChangingScene()) engine->RunFrames(1);
    ASSERT_TRUE(Cover(host)->activeSelf()) << "still fading out";
    host->goToScecen("C");  // within the 0.75 s fade of the last one
    // One second is past the end of the old 0.75 s fade but before the 1.15 s at which the new
    // change may leave scene B. Both expectations below depend on that window.
    Run(1.0);
    EXPECT_TRUE(Cover(host)->activeSelf()) << "the old fade must not switch the new cover off";
    EXPECT_EQ(Scene(), "B");
    Run(6);
    EXPECT_EQ(Scene(), "C");
    EXPECT_FALSE(Cover(host)->activeSelf());
}

TEST_F(MainControllerTest, CoverShowsARandomTipAndTheLoadingText) {
    std::vector<std::string> seen;
    // The fixture starts in scene A, so the even rounds go to B and the odd ones back to A, and no
    // round asks for the scene it is in.
    for (int i = 0; i < 6; ++i) {
        host->goToScecen(i % 2 ? "A" : "B");
        engine->RunFrames(2);
        auto* ctl = Cover(host)->GetComponent<CoverSceneController>();
        ASSERT_NE(ctl, nullptr);
        const std::string tip = ctl->lblNotes->text;
        // Finding the text at position 0 with the search limited to 0 means the tip begins with
        // it.
        EXPECT_EQ(tip.rfind("Tip:", 0), 0u) << tip;
        EXPECT_EQ(ctl->lblLoading->text, quorvel::shell::Lang::GetInstance()->getString("Loading"));
        seen.push_back(tip);
        // Longer than the 4 s a covered change takes. A call during a running change would be
        // ignored, and the next round would read the old tip.
        Run(5);
    }
    EXPECT_FALSE(seen.empty());
}

// Both kinds of change are refused while one is running. The refused covered change still tries to
// close the current popup, so the alert is there to show where that close goes.
TEST_F(MainControllerTest, SecondChangeDuringAChangeStartsNothing) {
    host->goToScecen("B");
    Run(0.5);
    host->ShowAlert("Title", "text");
    ASSERT_TRUE(Active(host->popupAlert));
    host->goToScecen("C");
    EXPECT_TRUE(Active(host->popupAlert)) << "the cover is up, so the close is used up on it";
    host->goToScecenFast("C");  // ignored as well
    Run(6);
    EXPECT_EQ(Scene(), "B");
    // The log would also reveal a C that was loaded and then replaced, which the active scene
    // alone would not.
    EXPECT_FALSE(log->Contains("Scene loaded: C"));
    // Once the first change is over, the next one runs.
    host->goToScecen("C");
    Run(6);
    EXPECT_EQ(Scene(), "C");
}

// Run at scale 0 as well, since even the short wait of a fast change must not depend on scaled
// time.
TEST_F(MainControllerTest, FastChangeHasNoCoverAndNoFixedWaits) {
    struct Case {
        float timeScale;
    } cases[] = {{1}, {0}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        const std::string to = Scene() == "A" ? "B" : "A";
        host->ShowAlert("t", "c");
        host->goToScecenFast(to);
        EXPECT_TRUE(Active(host->popupAlert)) << "the fast change closes no popup";
        int frames = 0;
        // The limit of 120 frames only keeps a failure from hanging. The real bound is below:
        // fewer than 30 frames, or half a second.
        while (Scene() != to && frames < 120) {
            engine->RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(Scene(), to);
        EXPECT_LT(frames, 30) << "only the load itself and a tenth of a second";
        EXPECT_TRUE(!Cover(host) || !Cover(host)->activeSelf());
        // The new scene becomes active slightly before the host calls the change finished.
        engine->RunFrames(2);
        EXPECT_FALSE(host->IsChangingScene());
        // The alert belongs to the host and survives the scene change, so it would still be open
        // in the next round.
        host->CloseCurrentPopup();
        Time::SetTimeScale(1);
    }
}

// No frame runs between the call and the checks, so the refusal has to happen inside the call
// itself, before any cover is raised.
TEST_F(MainControllerTest, UnknownSceneIsRefusedWithoutACover) {
    host->goToScecen("Nowhere");
    EXPECT_FALSE(host->IsChangingScene());
    EXPECT_TRUE(log->Contains("no scene named 'Nowhere'"));
    EXPECT_TRUE(!Cover(host) || !Cover(host)->activeSelf());
}

TEST_F(MainControllerTest, CloseCurrentPopupClosesTheLowestOpenOneAtOnce) {
    EXPECT_FALSE(host->CloseCurrentPopup()) << "nothing open";
    host->ShowPopupQuitGame();
    host->ShowAlert("a", "b");  // placed last, above the quit popup
    ASSERT_TRUE(Active(host->popupQuitGame));
    ASSERT_TRUE(Active(host->popupAlert));
    EXPECT_LT(host->popupQuitGame->GetSiblingIndex(), host->popupAlert->GetSiblingIndex());
    // No frame is run before the check, so a close that waited for its animation would fail here.
    EXPECT_TRUE(host->CloseCurrentPopup());
    EXPECT_FALSE(Active(host->popupQuitGame)) << "the one lower in sibling order goes first, without animation";
    EXPECT_TRUE(Active(host->popupAlert));
    EXPECT_TRUE(host->CloseCurrentPopup());
    EXPECT_FALSE(Active(host->popupAlert));
    EXPECT_FALSE(host->CloseCurrentPopup());

    // While the cover shows, a close is used up and closes nothing.
    host->goToScecen("B");
    host->ShowAlert("a", "b");
    // True means that the close was used up, not that a popup went away. The cover takes it and
    // the alert stays.
    EXPECT_TRUE(host->CloseCurrentPopup());
    EXPECT_TRUE(Active(host->popupAlert));
    EXPECT_TRUE(log->Has("Popup closed: popupQuitGame"));
}

// The two shortage alerts show fixed texts whatever they are given, and each keeps its own count
// in the preferences.
TEST_F(MainControllerTest, AlertsShowTheirOwnTextsAndCount) {
    auto alertText = [](const Ref<GameObject>& popup) {
        return popup->GetComponent<quorvel::shell::AlertController>()->lblContent->text;
    };
    host->ShowAlert("Notice", "Gates open");
    EXPECT_EQ(alertText(host->popupAlert), "Gates open");
    EXPECT_EQ(host->popupAlert->GetComponent<quorvel::shell::AlertController>()->lblClose->text, "Close");
    EXPECT_TRUE(log->Has("Alert: Gates open"));
    EXPECT_TRUE(log->Has("Popup shown: popupAlert"));
    // Two rounds show that the count goes up; a value merely set to 1 would pass a single round.
    for (int i = 1; i <= 2; ++i) {
        host->ShowAlertNoGem("Gems", "ignored text");
        host->ShowAlertNoCoins("Coins", "ignored text");
        EXPECT_EQ(Preferences::Shared().GetInt(MainController::kNoGemCountKey), i);
        EXPECT_EQ(Preferences::Shared().GetInt(MainController::kNoCoinsCountKey), i);
    }
    EXPECT_EQ(alertText(host->popupNoGem), "Not enough gems!");
    EXPECT_EQ(alertText(host->popupNoMoney), "Not enough coins!");
    // The coins alert was the last one shown, so it has moved above the gems alert.
    EXPECT_EQ(host->popupNoMoney->GetSiblingIndex(), host->gameObject()->childCount() - 1) << "placed last";
    std::ifstream in(quorvel::shell::AnalyticsService::FilePath());
    std::stringstream events;
    events << in.rdbuf();
    // The event carries the running count as a string, so the second showing is the one with "2".
    EXPECT_NE(events.str().find(R"("name":"alert_no_gem","parameters":{"numb":"2"})"), std::string::npos);
    EXPECT_NE(events.str().find(R"("name":"alert_no_coins","parameters":{"numb":"2"})"), std::string::npos);
    host->ShowPopupMoney();
    host->ShowPopupExchangeGem();
    EXPECT_EQ(Preferences::Shared().GetInt(MainController::kNumbOpenShopKey), 1);
    EXPECT_EQ(Preferences::Shared().GetInt(MainController::kShowPopupExchangeKey), 1);
}

// The two buttons differ: yes only runs its action and leaves the popup open, while no runs its
// action and closes it too.
TEST_F(MainControllerTest, ConfirmRunsItsActionsAndKeepsDefaultLabels) {
    int yes = 0, no = 0;
    host->ShowPopupConfirm(
        "Sell", "Sell it?", "", [&] { ++yes; }, [&] { ++no; });
    auto* c = host->popupConfirm->GetComponent<quorvel::screens::PopupConfirmController>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->lblTitle->text, "Sell");
    EXPECT_EQ(c->lblYes->text, "Yes") << "an empty label keeps the button's own";
    EXPECT_EQ(c->lblNo->text, "No");
    c->OnYes();
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(Active(host->popupConfirm)) << "the caller closes from its yes action";
    c->OnNo();
    EXPECT_EQ(no, 1);
    // Closing with the button is animated, unlike CloseCurrentPopup, so the popup is switched off
    // only after some frames.
    Run(0.6);
    EXPECT_FALSE(Active(host->popupConfirm));
    // The same popup object is used again, so c stays valid. This call also replaces both actions
    // with none, and the presses below must not reach the earlier ones.
    host->ShowPopupConfirm("t", "c", "Sell", nullptr, nullptr, "Keep");
    EXPECT_EQ(c->lblYes->text, "Sell");
    EXPECT_EQ(c->lblNo->text, "Keep");
    c->OnYes();  // no action set: nothing happens
    c->OnNo();
}

TEST_F(MainControllerTest, TheConfirmationShowsOverThePopupThatAsks) {
    // The gem exchange, fixed below the host's later popups, asks on the shared confirmation.
    host->ShowPopupExchangeGem();
    host->ShowPopupConfirm("", "Buy 20,000 coins for 100 gems?", "Buy", nullptr, nullptr);
    // All of these popups are children of the host, and the last child has the index childCount()
    // - 1.
    const int last = host->gameObject()->childCount() - 1;
    EXPECT_EQ(host->popupConfirm->GetSiblingIndex(), last);
    EXPECT_LT(host->popupExchangeGem->GetSiblingIndex(), host->popupConfirm->GetSiblingIndex());
}

TEST_F(MainControllerTest, AQuestionWithoutATitleStillHasOneOnItsRibbon) {
    auto* c = host->popupConfirm->GetComponent<quorvel::screens::PopupConfirmController>();
    ASSERT_NE(c, nullptr);
    // In turn on the one popup: a title given once does not stay for the next question.
    const struct {
        const char* title;
        const char* shown;
    } cases[] = {{"", "Confirm"}, {"Sell", "Sell"}, {"", "Confirm"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        host->ShowPopupConfirm(k.title, "Open 1 Gold Chest for 150 gems?", "Open", nullptr, nullptr);
        EXPECT_EQ(c->lblTitle->text, k.shown);
        EXPECT_EQ(c->lblContent->text, "Open 1 Gold Chest for 150 gems?");
    }
}

// The notice can close by itself or by the back key, and both may fall within the same few frames.
// Whichever comes first, the log must show exactly one close.
TEST_F(MainControllerTest, TheReceivedRewardsNoticeClosesOnceWhetherItTimesOutOrTheBackKeyClosesIt) {
    const struct {
        const char* name;
        double backAfter;  // seconds; below 0: no back key
    } cases[] = {{"times out", -1}, {"back key at once", 0.05}, {"back key just before its own close", 1.5}};
    quorvel::screens::GameUIManager::GetInstance();
    // The host's own notice object (with its popup controller) carries the notice.
    ASSERT_TRUE(host->popupAddMoney);
    auto* ui = host->popupAddMoney->GetComponent<quorvel::screens::PopupAddMoneyUI>();
    // Added only if the notice does not have the component yet, so there are never two of them on
    // it.
    if (!ui) ui = host->popupAddMoney->AddComponent<quorvel::screens::PopupAddMoneyUI>();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A capture for each case, so the count below is not raised by the closes of earlier
        // cases.
        engine::LogCapture closes;
        GameObject* notice = host->ShowPopupAddMoney();
        ASSERT_NE(notice, nullptr);
        ui->SetAddMoney(500, 20, 0, 0, "");
        // 0.05 s is three frames, so the key comes almost as soon as the notice is up. BackKey
        // adds two frames of its own, one with the key down and one with it released.
        if (k.backAfter >= 0) {
            Run(k.backAfter);
            BackKey();
        }
        // Long enough for the notice's own close to come due even after the back key, so a second
        // close would appear in the count.
        Run(3);
        EXPECT_FALSE(Active(host->popupAddMoney));
        EXPECT_EQ(closes.Count("Popup closed: popupAddMoney"), 1u);
        // The notice uses up the back key; the key must not open the quit popup as well.
        EXPECT_FALSE(Active(host->popupQuitGame));
    }
}

// Goes through the life of a registry popup: made on first use, moved on later uses, rejected for
// an id outside the range, and made again after it has destroyed itself.
TEST_F(MainControllerTest, RegistryMakesEachPopupOnceAndPlacesIt) {
    GameObject* a = host->ShowRegistryPopup(MainController::kPopupTopUser, Place::First());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetSiblingIndex(), 0);
    EXPECT_EQ(host->ShowRegistryPopup(MainController::kPopupTopUser, Place::Last()), a) << "reused";
    EXPECT_EQ(a->GetSiblingIndex(), host->gameObject()->childCount() - 1);
    host->ShowRegistryPopup(MainController::kPopupTopUser, Place::At(3));
    EXPECT_EQ(a->GetSiblingIndex(), 3);
    // Ids begin at 1, so 0 is refused just like one beyond the end. Both give null and leave the
    // existing popups alone.
    EXPECT_EQ(host->ShowRegistryPopup(0, Place::First()), nullptr);
    EXPECT_EQ(host->ShowRegistryPopup(20, Place::First()), nullptr);
    EXPECT_TRUE(log->Contains("Popup id 20 is not in the registry"));

    // A popup that destroys itself on close is made again on its next use.
    a->GetComponent<quorvel::shell::PopupController>()->ClosePopup();
    // The popup destroys itself once its closing animation is over, so a must not be used after
    // this. The registry answers null instead of handing out the dead object.
    Run(0.6);
    EXPECT_EQ(host->RegistryPopup(MainController::kPopupTopUser), nullptr);
    GameObject* again = host->ShowRegistryPopup(MainController::kPopupTopUser, Place::First());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->activeSelf());

    // The two lucky spins never show together.
    host->ShowPopupLuckySpin();
    host->ShowPopupLuckySpinGold();
    EXPECT_FALSE(host->RegistryPopup(MainController::kPopupLuckySpin)->activeSelf());
    host->ShowPopupLuckySpin();
    EXPECT_FALSE(host->RegistryPopup(MainController::kPopupLuckySpinGold)->activeSelf());

    // The loading overlay stands on its own and outlives the scene.
    host->ShowPopupLoading(true);
    // With no parent it is not one of the host's children, so the sibling order of the other
    // popups does not apply to it.
    GameObject* loading = host->RegistryPopup(MainController::kPopupLoading);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->parent(), nullptr);
    host->goToScecenFast("B");
    // Half a second is enough for a fast change, so the scene has been replaced by the time the
    // overlay is looked up again.
    Run(0.5);
    ASSERT_NE(host->RegistryPopup(MainController::kPopupLoading), nullptr);
    host->ShowPopupLoading(false);
    // Hiding only switches the overlay off, so the pointer taken before the scene change can still
    // be read.
    EXPECT_FALSE(loading->activeSelf());

    // Every id has a template.
    for (int id = 1; id <= MainController::kRegistrySize; ++id)
        EXPECT_TRUE(Templates::Exists(host->popupByID[id])) << id;
}

TEST_F(MainControllerTest, StaminaGrowsOnRealTimeUpToTheZoneCap) {
    // The host finds the player through the session, so the test puts in a manager of its own and
    // reads the results from the same data.
    auto gdm = std::make_shared<quorvel::data::GameDataManager>();
    gdm->playerData = std::make_shared<quorvel::data::PlayerData>();
    quorvel::shell::GameSession::Current().Set<quorvel::data::GameDataManager>(gdm);
    quorvel::data::PlayerDataModel& p = *gdm->playerData->_playerdata;
    // Each tick adds 1 up to the cap of the zone. 98 in zone 1 reaches 100 on the second tick and
    // the third adds nothing. 150 in zone 2 is not below its cap, so it neither grows nor is cut
    // back.
    struct Case {
        int stamina, zone, ticks, expected;
    } cases[] = {
        {99, 1, 1, 100}, {100, 1, 2, 100}, {98, 1, 3, 100}, {279, 10, 1, 280}, {150, 2, 1, 150}, {0, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stamina " << c.stamina << " zone " << c.zone);
        p.stamina = c.stamina;
        p.zoneID = c.zone;
        Time::SetTimeScale(0);  // real time: a paused game still regenerates
        const int online = host->timeOnline;
        for (int i = 0; i < c.ticks; ++i) Run(MainController::kStaminaTick);
        EXPECT_EQ(p.stamina, c.expected);
        // Time online grows by 30 on each tick, also when the stamina is already full, and is
        // stored in the preferences each time.
        EXPECT_EQ(host->timeOnline, online + 30 * c.ticks);
        EXPECT_EQ(Preferences::Shared().GetInt(MainController::kTimeOnlineKey), host->timeOnline);
        Time::SetTimeScale(1);
    }
    // Ten minutes away add at most the one pending tick.
    p.stamina = 50;
    p.zoneID = 1;
    Run(1);
    // Moves the clock 600 s ahead in a single jump. If each 30 s of it counted, stamina would be
    // 70; the loop sees one overdue tick and gives 51. The cast holds because the fixture's engine
    // runs on the fixed-step clock.
    static_cast<FixedStepClock&>(engine->clock()).Skip(600);
    engine->RunFrames(2);
    EXPECT_EQ(p.stamina, 51);
    // Takes the test's manager out of the session, which is shared by the process, so later tests
    // do not find this player.
    quorvel::shell::GameSession::Current().ResetAll();
}

// The existing host stays registered, and the newcomer takes its whole object with it, not just
// the component. The one frame is what lets the removal happen before the lookup by name.
TEST_F(MainControllerTest, SecondHostRemovesItself) {
    GameObject* g = GameObject::Create("MainController copy");
    g->AddComponent<MainController>();
    engine->RunFrames(1);
    EXPECT_EQ(engine::SceneInstance<MainController>::Get(), host);
    EXPECT_EQ(engine::SceneInstance<MainController>::Get(), host);
    EXPECT_EQ(engine->Find("MainController copy"), nullptr);
}

}  // namespace

// The popup animator: the state each type plays, the switch-off half a second
// of game time after a close (so a paused game keeps a closed popup until time
// runs), destroy or deactivate, the sounds and the hub's black filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/motion/Animator.h"
#include "shell/AlertAdsController.h"
#include "shell/IGamePopupHub.h"
#include "shell/PopupController.h"
#include "shell/SoundManager.h"

using namespace engine;
using quorvel::shell::PopupController;
using Type = quorvel::shell::PopupController::PoopupType;

namespace {

// Drives a real PopupController on a live engine through opening and closing, then checks its
// animator state, whether its object is active, the sounds it played and what it logged. Make
// builds a popup that starts inactive, the tests call its show and close methods, and Run moves
// the engine on so the delayed switch-off can come due. Pausing is done with the global time
// scale, which has to go back to 1 before the next check that needs game time. A stub hub counts
// how often a close asks for the black filter to be hidden.
class Hub : public quorvel::shell::IGamePopupHub {
public:
    // Raised inside ClosePopup itself, so a test can read it without running a frame.
    int hides = 0;
    // Implemented because the interface requires it; no expectation here depends on the result.
    bool CloseCurrentPopup() override { return false; }
    void HideBlackFilter() override { ++hides; }
};

// The session, the audio backend, the published hub and the time scale are global and outlive a
// test, so they are set or cleared around each one.
class PopupControllerTest : public ::testing::Test {
protected:
    LogCapture log;
    // Borrowed from the shared AudioManager, so it is not deleted here.
    SilentAudioBackend* audio = nullptr;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        quorvel::shell::GameSession::Current().ResetAll();
        audio = &AudioManager::Shared().UseSilent();
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first by hand, before the session and the hub registration are cleared;
        // left to the member's own destructor it would go after them.
        engine.reset();
        quorvel::shell::GameSession::Current().ResetAll();
        // A published hub is a local of the test body and is already gone here, so a pointer left
        // registered would dangle into the next test.
        engine::SceneInstance<quorvel::shell::IGamePopupHub>::Clear();
        Time::SetTimeScale(1);
    }
    // The fields are set before the first ShowPopup, and the object is left inactive so that
    // finding it active later proves the show switched it on. The engine owns the result.
    quorvel::shell::PopupController* Make(Type type, bool destroy = false, bool animator = true) {
        GameObject* g = GameObject::Create("popupTest");
        if (animator) g->AddComponent<Animator>();
        auto* pc = g->AddComponent<quorvel::shell::PopupController>();
        pc->curPopupType = type;
        pc->_destroy = destroy;
        g->SetActive(false);
        return pc;
    }
    // Takes a frame as a sixtieth of a second and rounds to the nearest whole one: 0.45 s gives 27
    // frames and 0.4 s gives 24.
    void Run(double seconds) { engine->RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(PopupControllerTest, EachTypePlaysItsStatesAndSwitchesOffOnGameTime) {
    struct Case {
        Type type;
        const char* show;
        const char* hide;
        // The bool overload expects HidePopup for PopupCenter alone and HidePopupCenter for the
        // other rows, even for NoAnim, which the plain overload closes without a state.
        const char* hideWithFilter;  // ClosePopup(bool)
    } cases[] = {
        {Type::PopupCenter, "ShowPopup", "HidePopup", "HidePopup"},
        {Type::PopupFullScene, "ShowPopup", "HidePopup", "HidePopupCenter"},
        {Type::PopupScaleHeight, "ShowPopupCenter", "HidePopupCenter", "HidePopupCenter"},
        {Type::PopupBottom, "ShowPopupBottom", "HidePopupBottom", "HidePopupCenter"},
        {Type::NoAnim, "", "", "HidePopupCenter"},
    };
    for (const Case& c : cases)
        for (float scale : {1.0f, 0.0f})
            for (bool withFilter : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.show << "/" << c.hide << " at scale " << scale
                                                << (withFilter ? " ClosePopup(bool)" : " ClosePopup()"));
                quorvel::shell::PopupController* pc = Make(c.type);
                Animator* anim = pc->GetComponent<Animator>();
                // Set before the show, so at scale 0 both the show and the hide have to play while
                // game time stands still.
                Time::SetTimeScale(scale);
                pc->ShowPopup();
                EXPECT_TRUE(pc->gameObject()->activeSelf());
                EXPECT_EQ(anim->currentState(), c.show);
                Run(0.4);
                if (*c.show) {
                    EXPECT_TRUE(anim->HasEnded(c.show)) << "shows run on unscaled time";
                }
                if (withFilter)
                    pc->ClosePopup(true);
                else
                    pc->ClosePopup();
                const char* hide = withFilter ? c.hideWithFilter : c.hide;
                // NoAnim goes off at once only through the plain overload; through
                // ClosePopup(bool) it plays a hide state and waits like the rest.
                if (!withFilter && c.type == Type::NoAnim) {
                    EXPECT_FALSE(pc->gameObject()->activeSelf()) << "no animation: off at once";
                } else {
                    EXPECT_EQ(anim->currentState(), hide);
                    Run(0.45);
                    EXPECT_TRUE(pc->gameObject()->activeSelf()) << "still there before 0.5 s";
                    // Brings the total to 33 frames, or 0.55 s: past the half second at scale 1,
                    // while at scale 0 no game time has passed at all.
                    Run(0.1);
                    EXPECT_TRUE(anim->HasEnded(hide)) << "the hide animation finishes even when paused";
                    EXPECT_EQ(pc->gameObject()->activeSelf(), scale == 0.0f) << "the switch-off waits for game time";
                    Time::SetTimeScale(1);
                    // After a pause the whole half second is still to run, and 36 frames cover it.
                    Run(0.6);
                    EXPECT_FALSE(pc->gameObject()->activeSelf());
                }
                // The NoAnim branch skips the reset above, so without this a round at scale 0
                // would leave the clock stopped.
                Time::SetTimeScale(1);
                Destroy(pc->gameObject());
                engine->RunFrames(1);
            }
}

TEST_F(PopupControllerTest, DestroyOrDeactivateAndSounds) {
    quorvel::shell::PopupController* kept = Make(Type::PopupCenter, false);
    quorvel::shell::PopupController* gone = Make(Type::PopupCenter, true);
    // The raw pointer must not be used once the popup is destroyed; this handle can still be asked
    // and then reads false.
    Ref<GameObject> goneRef(gone->gameObject());
    kept->ShowPopup();
    gone->ShowPopup();
    kept->ClosePopup();
    gone->ClosePopup();
    Run(0.6);
    EXPECT_FALSE(kept->gameObject()->activeSelf());
    EXPECT_FALSE(goneRef) << "a popup with _destroy set is destroyed";
    kept->HidePopup();  // already off: nothing happens
    // Taken after the extra HidePopup, so a sound from that call would show up as a third
    // Close_sfx. It also serves as the baseline for the popup without an animator.
    const auto names = audio->soundNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Open_Screen_sfx"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Close_sfx"), 2);
    EXPECT_TRUE(log.Has("Popup shown: popupTest"));
    EXPECT_TRUE(log.Has("Popup closed: popupTest"));

    // Without an animator: shown silently, switched off after the delay.
    quorvel::shell::PopupController* bare = Make(Type::PopupCenter, false, false);
    bare->ShowPopup();
    EXPECT_TRUE(bare->gameObject()->activeSelf());
    EXPECT_EQ(audio->soundNames().size(), names.size());
    bare->ClosePopup();
    EXPECT_TRUE(bare->gameObject()->activeSelf());
    Run(0.6);
    EXPECT_FALSE(bare->gameObject()->activeSelf());
}

// The first close would switch the popup off at 0.5 s. It reopens at 0.3 s and runs one more
// second, so the old timer would have fired 0.2 s into the new opening.
TEST_F(PopupControllerTest, ReopenedBeforeTheSwitchOffStaysOpen) {
    quorvel::shell::PopupController* pc = Make(Type::PopupCenter);
    pc->ShowPopup();
    pc->ClosePopup();
    Run(0.3);
    pc->ShowPopup();
    Run(1);
    EXPECT_TRUE(pc->gameObject()->activeSelf()) << "the old close's timer must not switch the new opening off";
    EXPECT_EQ(pc->GetComponent<Animator>()->currentState(), "ShowPopup");
}

TEST_F(PopupControllerTest, EveryCloseHidesTheHubsBlackFilter) {
    Hub hub;
    quorvel::shell::PopupController* pc = Make(Type::PopupBottom);
    engine::SceneInstance<quorvel::shell::IGamePopupHub>::Publish(&hub, *pc);
    pc->ShowPopup();
    pc->ClosePopup();
    pc->ShowPopup();
    pc->ClosePopup(false);
    // No frame has run since the first show, so both closes must have hidden the filter during the
    // call, the one passing false included.
    EXPECT_EQ(hub.hides, 2);
    engine::SceneInstance<quorvel::shell::IGamePopupHub>::Clear();
    // With no hub published a close still has to work, and the old hub's count stays at 2.
    pc->ShowPopup();
    pc->ClosePopup();
    EXPECT_EQ(hub.hides, 2);
}

TEST_F(PopupControllerTest, AdNoticeStepsItsDotsPerFrameAndClosesAfterAnError) {
    quorvel::shell::PopupController* pc = Make(Type::PopupCenter);
    auto* ads = pc->gameObject()->AddComponent<quorvel::shell::AlertAdsController>();
    pc->ShowPopup();
    ads->ShowPopupAlertAds();
    EXPECT_TRUE(ads->showLoadingText);
    const char* expected[] = {"Video Ads is loading.", "Video Ads is loading..", "Video Ads is loading..."};
    // The counter goes up once every ten frames and the text repeats every three steps, so step 4
    // maps to index 0 and shows one dot again.
    for (int step = 1; step <= 4; ++step) {
        engine->RunFrames(10);
        EXPECT_EQ(ads->temdCounter, step);
        EXPECT_STREQ(quorvel::shell::AlertAdsController::LoadingText(ads->temdCounter), expected[(step - 1) % 3]);
    }
    Time::SetTimeScale(0);  // frames, not seconds: the dots still step
    engine->RunFrames(10);
    EXPECT_EQ(ads->temdCounter, 5);
    Time::SetTimeScale(1);
    ads->ShowErrorLoadingAds();
    EXPECT_FALSE(ads->showLoadingText);
    EXPECT_TRUE(log.Has("Alert: Can not load the ads"));
    // The popup is still on after 54 frames and off by 96, which is 1.6 s. As the switch-off
    // trails the close by half a second, the close itself falls roughly 0.4 to 1.1 s after the
    // error.
    Run(0.9);
    EXPECT_TRUE(pc->gameObject()->activeSelf());
    Run(0.7);
    EXPECT_FALSE(pc->gameObject()->activeSelf());
}

}  // namespace

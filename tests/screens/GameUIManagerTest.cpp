// The back key through the popup host, and the scene controllers' base.
#include <gtest/gtest.h>

#include "engine/motion/Animator.h"
#include "screens/BaseGameController.h"
#include "screens/HostFixture.h"

using namespace engine;
using quorvel::screens::GameUIManager;
using quorvel::screens::MainController;
using screenstest::FakeHub;
using screenstest::HostFixture;

namespace {

class BackKeyTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Called for its effect alone, as the result is dropped: the manager has to exist before
        // the first back press, and the frame after it lets it start.
        GameUIManager::GetInstance();
        engine->RunFrames(1);
    }
};

// The table fixes who gets the key: a host popup first, then the hub's own popup, and the quit
// popup only at home with nothing open. "home, both" shows that one press closes one thing, since
// the hub popup stays. During a cover the press does nothing.
TEST_F(BackKeyTest, CasesByScreenAndWhatIsOpen) {
    enum class Where { Home, Battle, Elsewhere };
    struct Case {
        const char* name;
        Where where;
        bool hostPopup;  // a host popup is open
        bool hubPopup;   // the home hub has its own popup open
        bool duringCover;
        bool quitShown;  // the back press opens the quit popup
        bool hostPopupAfter;
        bool hubPopupAfter;
    } cases[] = {
        {"home, nothing open", Where::Home, false, false, false, true, false, false},
        {"home, host popup", Where::Home, true, false, false, false, false, false},
        {"home, hub popup", Where::Home, false, true, false, false, false, false},
        {"home, both", Where::Home, true, true, false, false, false, true},
        {"home, during the cover", Where::Home, true, false, true, false, true, false},
        {"battle, nothing open", Where::Battle, false, false, false, false, false, false},
        {"battle, host popup", Where::Battle, true, false, false, false, false, false},
        {"battle, during the cover", Where::Battle, false, false, true, false, false, false},
        {"no hub, nothing open", Where::Elsewhere, false, false, false, false, false, false},
        {"no hub, host popup", Where::Elsewhere, true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHub hub;
        // Only the home cases publish a hub. Battle and Elsewhere both run without one and differ
        // only in inGamePlay.
        if (c.where == Where::Home) engine::SceneInstance<quorvel::shell::IGamePopupHub>::Publish(&hub, *host);
        hub.open = c.hubPopup;
        GameUIManager::GetInstance()->inGamePlay = c.where == Where::Battle;
        // Heads for whichever of the two scenes is not current, so a change really starts and the
        // press falls within its cover.
        if (c.duringCover) host->goToScecen(Scene() == "A" ? "B" : "A");
        if (c.hostPopup) host->ShowAlert("t", "c");
        BackKey();
        Run(0.6);  // a closed popup switches off after its animation
        EXPECT_EQ(Active(host->popupQuitGame), c.quitShown);
        EXPECT_EQ(Active(host->popupAlert), c.hostPopupAfter);
        EXPECT_EQ(hub.open, c.hubPopupAfter);
        // Back to a quiet state for the next case.
        Run(6);
        // Closes until the host reports nothing left, so a popup kept open by the cover cannot
        // leak into the next case.
        while (host->CloseCurrentPopup()) {}
        // The slot was given the address of a hub local to this pass, so it is emptied before that
        // hub goes out of scope. A hub left here would also turn the next battle case into one
        // with a hub.
        engine::SceneInstance<quorvel::shell::IGamePopupHub>::Clear();
    }
}

TEST_F(BackKeyTest, QuitPopupTwiceBackClosesIt) {
    FakeHub hub;
    engine::SceneInstance<quorvel::shell::IGamePopupHub>::Publish(&hub, *host);
    BackKey();
    ASSERT_TRUE(Active(host->popupQuitGame));
    BackKey();
    // The close is logged at the press, while the popup object stays active until its animation
    // ends; hence the second look after 0.6 seconds.
    EXPECT_TRUE(log->Has("Popup closed: popupQuitGame"));
    EXPECT_EQ(host->popupQuitGame->GetComponentInChildren<Animator>()->currentState(), "HidePopup")
        << "the back key closes through the popup's animator";
    Run(0.6);
    EXPECT_FALSE(Active(host->popupQuitGame));
}

// No frames run between the three presses, so both popups are still active while they close. The
// key must skip those already in HidePopup instead of closing them again.
TEST_F(BackKeyTest, PressesDuringACloseGoToTheNextPopup) {
    host->ShowPopupQuitGame();
    host->ShowAlert("t", "c");
    BackKey();  // the alert, drawn over the quit popup, starts closing
    EXPECT_EQ(host->popupAlert->GetComponentInChildren<Animator>()->currentState(), "HidePopup");
    EXPECT_NE(host->popupQuitGame->GetComponentInChildren<Animator>()->currentState(), "HidePopup")
        << "the topmost popup goes first";
    BackKey();  // passes over it to the quit popup
    EXPECT_EQ(host->popupQuitGame->GetComponentInChildren<Animator>()->currentState(), "HidePopup");
    BackKey();  // both are closing: used up, no quit popup
    Run(0.6);
    EXPECT_FALSE(Active(host->popupQuitGame));
    EXPECT_FALSE(Active(host->popupAlert));
    EXPECT_EQ(log->Count("Popup shown: popupQuitGame"), 1u)
        << "only the opening above; the back key never asked to quit";
}

// Counts the start hook, so a hook repeated over the three frames would show as more than 1.
class Probe : public quorvel::screens::BaseGameController {
public:
    int starts = 0;

protected:
    void OnSceneStart() override { ++starts; }
};

class Plain : public quorvel::screens::BaseGameController {};

// Uses the plain host fixture, without the back key's manager. The scales cover fast, slow,
// stopped and normal time.
TEST_F(HostFixture, GotoSceneSetsTimeScaleToExactlyOne) {
    for (float scale : {2.0f, 0.3f, 0.0f, 1.0f}) {
        SCOPED_TRACE(scale);
        GameObject* g = GameObject::Create("controller");
        auto* probe = g->AddComponent<Probe>();
        g->AddComponent<Plain>();  // no hook of its own: does nothing at start
        engine->RunFrames(3);
        EXPECT_EQ(probe->starts, 1) << "the start hook runs once";
        Time::SetTimeScale(scale);
        // Switches between A and B, so every pass asks for a scene other than the current one.
        const std::string to = Scene() == "A" ? "B" : "A";
        probe->GotoScene(to);
        // Read before any frame runs: the scale is reset within the call itself, not when the
        // change finishes. Starting from 0 shows that it is set, since no multiplication could
        // bring it back to 1.
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_TRUE(host->IsChangingScene());
        Run(6);
        EXPECT_EQ(Scene(), to);
    }
}

}  // namespace

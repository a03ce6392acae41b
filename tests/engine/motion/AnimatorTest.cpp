// The named-state animator: built-in popup states, time modes, the end of a
// state, and states added by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Plays named states on a popup that has a canvas group, a rect and an animator, steps the engine
// by a counted number of frames, and checks the pose and the end of each state. The animator turns
// a state into tweens that run on the engine's frames, by default in unscaled time, so a paused
// game can still open and close its popups. Starting another state replaces the running one, and
// disabling the animator holds the state where it is.
class AnimatorTest : public ::testing::Test {
protected:
    // Members are built in this order: the engine before the object, and the object before its
    // components.
    Engine engine;
    GameObject* popup = GameObject::Create("popup");
    ui::CanvasGroup* group = popup->AddComponent<ui::CanvasGroup>();
    ui::RectTransform* rect = popup->AddComponent<ui::RectTransform>();
    Animator* animator = popup->AddComponent<Animator>();
};

struct StateCase {
    const char* state;
    int framesToEnd;  // at 60 frames per second
    float scale;
    float alpha;
    float y;  // anchored position at the end (rest is 0)
};

TEST_F(AnimatorTest, PopupStatesEndInUnscaledTimeWhileThePauseHolds) {
    const StateCase cases[] = {
        {"ShowPopup", 18, 1, 1, 0},       {"HidePopup", 12, 0.7f, 0, 0},    {"ShowPopupCenter", 18, 1, 1, 0},
        {"HidePopupCenter", 12, 0, 1, 0}, {"ShowPopupBottom", 18, 1, 1, 0}, {"HidePopupBottom", 12, 1, 1, -1920},
        {"ShowPopupCover", 15, 1, 1, 0},  {"HidePopupCover", 15, 1, 0, 0},  {"ShowStarEndGame", 24, 1, 1, 0},
    };
    Time::SetTimeScale(0);
    for (const auto& c : cases) {
        // Each state starts from the rest pose, because the one before may have left scale 0.7,
        // alpha 0 or y -1920 behind.
        popup->transform().localScale = Vector3::One();
        group->alpha = 1;
        rect->anchoredPosition = {0, 0};
        std::vector<std::string> ended;
        // The handler refers to this round's ended, so it is disconnected below before the vector
        // goes away.
        auto token = animator->stateEnded.Connect([&](const std::string& s) { ended.push_back(s); });
        ASSERT_TRUE(animator->Play(c.state)) << c.state;
        // One frame short of the end: ShowPopup lasts 0.3 s, 18 frames, and is still running after
        // 17.
        engine.RunFrames(c.framesToEnd - 1);
        EXPECT_FALSE(animator->HasEnded()) << c.state;
        EXPECT_TRUE(animator->IsPlaying(c.state)) << c.state;
        engine.RunFrames(1);
        EXPECT_TRUE(animator->HasEnded(c.state)) << c.state;
        EXPECT_FALSE(animator->IsPlaying()) << c.state;
        EXPECT_EQ(ended, (std::vector<std::string>{c.state})) << c.state;
        EXPECT_NEAR(popup->transform().localScale.x, c.scale, 1e-4f) << c.state;
        EXPECT_NEAR(group->alpha, c.alpha, 1e-4f) << c.state;
        EXPECT_NEAR(rect->anchoredPosition.y, c.y, 1e-3f) << c.state;
        EXPECT_FLOAT_EQ(animator->normalizedTime(), 1) << c.state;
        animator->stateEnded.Disconnect(token);
    }
}

TEST_F(AnimatorTest, ScaledModeFreezesAtScaleZero) {
    animator->unscaledTime = false;
    Time::SetTimeScale(0);
    animator->Play("ShowPopup");
    engine.RunFrames(120);
    EXPECT_FALSE(animator->HasEnded());
    // The state sits at its start scale of 0.7; the 120 frozen frames use up none of its 18.
    EXPECT_NEAR(popup->transform().localScale.x, 0.7f, 1e-4f);
    Time::SetTimeScale(1);
    engine.RunFrames(18);
    EXPECT_TRUE(animator->HasEnded("ShowPopup"));
}

TEST_F(AnimatorTest, PlayingAnotherStateCancelsTheFirst) {
    std::vector<std::string> ended;
    animator->stateEnded.Connect([&](const std::string& s) { ended.push_back(s); });
    int firstEnds = 0;
    animator->Play("ShowPopup", [&] { ++firstEnds; });
    engine.RunFrames(5);
    animator->Play("HidePopup");
    // Long enough for the 13 frames the first state had left, so had it lived on its end would
    // show.
    engine.RunFrames(30);
    EXPECT_EQ(firstEnds, 0);
    EXPECT_EQ(ended, (std::vector<std::string>{"HidePopup"}));
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(AnimatorTest, UnknownStateIsRefusedAndNamedStatesCanBeAdded) {
    LogCapture cap;
    EXPECT_FALSE(animator->Play("OpenLootBoxAnim"));
    EXPECT_TRUE(cap.Has("Animator: no state \"OpenLootBoxAnim\" on popup"));
    // The parts last 1.0 s and 0.6 s, 96 frames in all, so the state is unfinished after 95.
    Animator::RegisterState("OpenLootBoxAnim", [](Animator& a) {
        return Tweens::NewSequence()->Append(a.ScaleTo(1.2f, 1.0f))->Append(a.ScaleTo(1.0f, 0.6f));
    });
    EXPECT_TRUE(Animator::StateExists("OpenLootBoxAnim"));
    ASSERT_TRUE(animator->Play("OpenLootBoxAnim"));
    engine.RunFrames(95);
    EXPECT_FALSE(animator->HasEnded());
    engine.RunFrames(1);
    EXPECT_TRUE(animator->HasEnded("OpenLootBoxAnim"));
}

TEST_F(AnimatorTest, DisablingPausesTheState) {
    animator->Play("ShowPopupCenter");
    engine.RunFrames(9);
    animator->SetEnabled(false);
    const float s = popup->transform().localScale.x;
    engine.RunFrames(30);
    EXPECT_EQ(popup->transform().localScale.x, s);
    EXPECT_FALSE(animator->HasEnded());
    animator->SetEnabled(true);
    // 9 frames before the pause and 9 after it make up the 18; the 30 in between do not count.
    engine.RunFrames(9);
    EXPECT_TRUE(animator->HasEnded("ShowPopupCenter"));
}

TEST(AnimatorFallbackTest, WorksOnAPlainTransform) {
    Engine engine;
    GameObject* obj = GameObject::Create("plain");
    obj->transform().localPosition = {1, 2, 0};
    auto* a = obj->AddComponent<Animator>();
    a->Play("ShowPopupBottom");
    // Without a rect the slide moves localPosition, with 1920 canvas pixels taken as 19.2 units.
    // Play sets the start at once, before a frame has run: 2 - 19.2 = -17.2.
    EXPECT_NEAR(obj->transform().localPosition.y, 2 - 19.2f, 1e-4f);
    engine.RunFrames(18);
    EXPECT_TRUE(a->HasEnded());
    EXPECT_NEAR(obj->transform().localPosition.y, 2, 1e-4f);
    a->Play("HidePopup");  // no alpha channel: the fade only keeps time
    engine.RunFrames(12);
    EXPECT_TRUE(a->HasEnded("HidePopup"));
    EXPECT_NEAR(obj->transform().localScale.x, 0.7f, 1e-4f);
}

}  // namespace

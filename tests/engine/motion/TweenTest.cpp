// Tweens: eases, timing on scaled and unscaled time, delays, loops,
// kill-by-target, death with the object, sequences and paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/render/Drawable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Builds tweens on an object's transform, renderer, canvas group or rect, runs the engine for a
// counted number of frames, and checks values, callbacks and what is still active. New tweens go
// to one shared manager, which the engine advances by 1/60 s a frame, multiplied by the time scale
// unless the tween asks for unscaled time. A sequence takes its parts over and drives them itself.
// Killing a target or destroying its object ends the tweens on it. Callbacks hold references to
// locals of the test, so none may run once that scope is gone.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, NamedValues) {
    // The in-and-out curves are sampled off centre, where their halves differ: InOutCubic at 0.75
    // is 1 - 0.5^3 / 2 = 0.9375. OutBack goes past 1 on the way, and Default gives the OutQuad
    // value.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},        {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InCirc, 0.5f, 0.1339746f},  {Ease::OutCirc, 0.5f, 0.8660254f},  {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f}, {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::Default, 0.5f, 0.75f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
    // Walks the enumerators from 0 to InOutBounce by number; a curve declared after that one would
    // not be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(EaseValue(e, 0), 0) << EaseName(e);
        EXPECT_FLOAT_EQ(EaseValue(e, 1), 1) << EaseName(e);
        // Time outside 0 to 1 is held at the ends, so a frame that overshoots cannot push a value
        // past its target.
        EXPECT_FLOAT_EQ(EaseValue(e, -3), 0) << EaseName(e);
        EXPECT_FLOAT_EQ(EaseValue(e, 7), 1) << EaseName(e);
    }
}

class TweenTest : public ::testing::Test {
protected:
    Engine engine;  // 1/60 s per frame
    GameObject* obj = GameObject::Create("obj");
};

struct TimingCase {
    const char* name;
    float timeScale;
    bool unscaled;
    int frames;
    float expectedX;
    bool complete;
};

// Move x from 0 to 10 over 1 s, linear.
TEST_F(TweenTest, TimingOnScaledAndUnscaledTime) {
    // Expected x is 10 times the seconds that count: 59 frames give 9.833, and 60 frames at half
    // speed give 0.5 s and 5.
    const TimingCase cases[] = {
        {"scaled, half way", 1, false, 30, 5, false},
        {"scaled, one frame short", 1, false, 59, 10 * 59 / 60.0f, false},
        {"scaled, on time", 1, false, 60, 10, true},
        {"scaled at scale 0 stands still", 0, false, 120, 0, false},
        {"unscaled at scale 0 runs", 0, true, 30, 5, false},
        {"unscaled at scale 0 ends", 0, true, 60, 10, true},
        {"scaled at half speed", 0.5f, false, 60, 5, false},
        {"scaled at double speed", 2, false, 30, 10, true},
        {"unscaled ignores double speed", 2, true, 30, 5, false},
    };
    for (const auto& c : cases) {
        obj->transform().localPosition = {0, 0, 0};
        Time::SetTimeScale(c.timeScale);
        int completes = 0;
        auto t = Tweens::LocalMoveX(obj, 10, 1)->SetEase(Ease::Linear)->SetUnscaled(c.unscaled)->OnComplete([&] {
            ++completes;
        });
        engine.RunFrames(c.frames);
        EXPECT_NEAR(obj->transform().localPosition.x, c.expectedX, 1e-3f) << c.name;
        EXPECT_EQ(completes, c.complete ? 1 : 0) << c.name;
        EXPECT_EQ(t->IsActive(), !c.complete) << c.name;
        // Unfinished cases leave a tween that would pull x in the next round and count into a
        // variable that is gone.
        Tweens::Kill(obj);
    }
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
    obj->transform().localPosition = {0, 0, 0};
    bool started = false;
    Tweens::LocalMoveX(obj, 10, 0.5f)->SetEase(Ease::Linear)->SetDelay(0.5f)->OnStart([&] { started = true; });
    engine.RunFrames(15);
    EXPECT_FALSE(started);
    EXPECT_EQ(obj->transform().localPosition.x, 0);
    obj->transform().localPosition.x = 4;  // moved during the delay
    engine.RunFrames(15);                  // delay over
    EXPECT_TRUE(started);
    EXPECT_NEAR(obj->transform().localPosition.x, 4, 1e-3f);
    engine.RunFrames(15);
    // Half way from 4 to 10. A start value read when the tween was made would give 5.
    EXPECT_NEAR(obj->transform().localPosition.x, 7, 1e-3f);
    engine.RunFrames(15);
    EXPECT_NEAR(obj->transform().localPosition.x, 10, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        int frames;
        float expectedX;
        int steps;
        int completes;
    };
    // Steps count finished loops, the last one included, and completion comes once after it.
    // Forever at 630 frames is 10.5 loops: 10 steps, and the eleventh runs outward again, so x is
    // 5. An odd number of yoyo loops ends at 10, an even one at 0.
    const Case cases[] = {
        {"restart, middle of loop 2", 3, LoopType::Restart, 90, 5, 1, 0},
        {"restart, end", 3, LoopType::Restart, 180, 10, 3, 1},
        {"yoyo, at the turn", 2, LoopType::Yoyo, 60, 10, 1, 0},
        {"yoyo, back home", 2, LoopType::Yoyo, 120, 0, 2, 1},
        {"yoyo, 3 loops end away", 3, LoopType::Yoyo, 180, 10, 3, 1},
        {"yoyo forever", -1, LoopType::Yoyo, 630, 5, 10, 0},
    };
    for (const auto& c : cases) {
        obj->transform().localPosition = {0, 0, 0};
        int steps = 0, completes = 0;
        Tweens::LocalMoveX(obj, 10, 1)
            ->SetEase(Ease::Linear)
            ->SetLoops(c.loops, c.type)
            ->OnStepComplete([&] { ++steps; })
            ->OnComplete([&] { ++completes; });
        engine.RunFrames(c.frames);
        EXPECT_NEAR(obj->transform().localPosition.x, c.expectedX, 1e-2f) << c.name;
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_EQ(completes, c.completes) << c.name;
        Tweens::Kill(obj);
    }
}

TEST_F(TweenTest, KillByTarget) {
    GameObject* other = GameObject::Create("other");
    int completes = 0;
    Tweens::LocalMoveX(obj, 10, 1)->OnComplete([&] { ++completes; });
    Tweens::Scale(obj, 2.0f, 1);
    Tweens::LocalMoveX(other, 10, 1)->SetEase(Ease::Linear);
    engine.RunFrames(30);
    EXPECT_TRUE(Tweens::IsTweening(obj));
    // The move and the scale share obj as their target; the tween on other is left alone.
    EXPECT_EQ(Tweens::Kill(obj), 2);
    EXPECT_FALSE(Tweens::IsTweening(obj));
    const float x = obj->transform().localPosition.x;
    engine.RunFrames(60);
    EXPECT_EQ(obj->transform().localPosition.x, x);
    EXPECT_EQ(completes, 0);
    EXPECT_NEAR(other->transform().localPosition.x, 10, 1e-3f);

    // Killing with complete jumps to the end and fires the completion.
    Tweens::LocalMoveX(obj, -5, 1)->OnComplete([&] { ++completes; });
    engine.RunFrames(1);
    // The end value is set exactly and the callback runs inside Kill, without another frame.
    EXPECT_EQ(Tweens::Kill(obj, true), 1);
    EXPECT_EQ(obj->transform().localPosition.x, -5);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DiesSilentlyWithItsObject) {
    int completes = 0, kills = 0;
    Tweens::LocalMoveX(obj, 10, 1)->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; });
    auto* rect = GameObject::Create("rect")->AddComponent<RectRenderer>();
    // The target here is a component, which has to be tied to the life of the object it sits on.
    Tweens::Fade(rect, 0, 1);
    engine.RunFrames(10);
    Destroy(obj);
    Destroy(rect->gameObject());
    // 80 frames in total, past the 60 that both tweens needed, so a survivor would have completed.
    engine.RunFrames(70);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, ComponentShortcutsFadeColourAndCanvasGroup) {
    auto* rect = obj->AddComponent<RectRenderer>();
    auto* group = obj->AddComponent<ui::CanvasGroup>();
    Tweens::Fade(rect, 0, 0.5f)->SetEase(Ease::Linear);
    Tweens::Fade(group, 0.5f, 0.5f)->SetEase(Ease::Linear);
    engine.RunFrames(15);
    // Half of 255 is 127.5 and the channel holds whole numbers, so either neighbour passes.
    EXPECT_NEAR(rect->color.a, 128, 1);
    EXPECT_NEAR(group->alpha, 0.75f, 1e-3f);
    engine.RunFrames(15);
    EXPECT_EQ(rect->color.a, 0);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    auto* rt = obj->AddComponent<ui::RectTransform>();
    Tweens::Size(rt, Vector2{400, 210}, 0.3f)->SetEase(Ease::Linear);
    Tweens::AnchorPosY(rt, -100, 0.3f)->SetEase(Ease::Linear);
    // 0.3 s is 18 frames; the last step lands on the target itself, which allows exact comparison.
    engine.RunFrames(18);
    EXPECT_EQ(rt->sizeDelta, (Vector2{400, 210}));
    EXPECT_EQ(rt->anchoredPosition, (Vector2{0, -100}));
    Tweens::ColorTo(rect, Color{255, 0, 0, 255}, 0.5f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);
    engine.RunFrames(30);
    EXPECT_EQ(rect->color, (Color{255, 0, 0, 255}));
    // The loop never ends, so it is still there to kill; the fade on the same target finished long
    // before.
    EXPECT_EQ(Tweens::Kill(rect), 1);
}

TEST_F(TweenTest, ValueAndDelayedCallAtScaleZeroInUnscaledTime) {
    Time::SetTimeScale(0);
    std::vector<float> values;
    int calls = 0, scaledCalls = 0;
    // One call per frame with 1, 2, 3 and 4: neither the start value 0 nor a repeat of the end is
    // reported.
    Tweens::Value(0, 4, 4.0f / 60, [&](float v) { values.push_back(v); })->SetEase(Ease::Linear)->SetUnscaled();
    Tweens::DelayedCall(0.1f, [&] { ++calls; })->SetUnscaled();
    // Time at scale 0 adds nothing to this one's delay, so it is still waiting after 10 frames,
    // while the unscaled call was due after 6.
    Tweens::DelayedCall(0.1f, [&] { ++scaledCalls; });
    engine.RunFrames(10);
    ASSERT_EQ(values.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(values[i], static_cast<float>(i + 1), 1e-3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scaledCalls, 0);
}

TEST_F(TweenTest, SequenceChainsPartsAndCallbacks) {
    std::vector<std::string> log;
    // The second scale and the joined move both start at 0.5 s. The next callback waits for the
    // longer of them, so "down" comes at 1.0 s and not at 0.75 s.
    auto seq = Tweens::NewSequence()
                   ->Append(Tweens::Scale(obj, 2.0f, 0.5f)->SetEase(Ease::Linear))
                   ->AppendCallback([&] { log.push_back("up"); })
                   ->Append(Tweens::Scale(obj, 1.0f, 0.5f)->SetEase(Ease::Linear))
                   ->Join(Tweens::LocalMoveX(obj, 3, 0.25f)->SetEase(Ease::Linear))
                   ->AppendCallback([&] { log.push_back("down"); });
    seq->OnComplete([&] { log.push_back("done"); });
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 1u);  // the parts run inside the sequence
    engine.RunFrames(15);
    EXPECT_NEAR(obj->transform().localScale.x, 1.5f, 1e-3f);
    engine.RunFrames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"up"}));
    EXPECT_NEAR(obj->transform().localScale.x, 2.0f, 1e-3f);
    // 0.75 s: the scale is half way back while the shorter move has already arrived.
    engine.RunFrames(15);
    EXPECT_NEAR(obj->transform().localScale.x, 1.5f, 1e-3f);
    EXPECT_NEAR(obj->transform().localPosition.x, 3, 1e-3f);
    engine.RunFrames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"up", "down", "done"}));
    EXPECT_NEAR(obj->transform().localScale.x, 1.0f, 1e-3f);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, SequenceLoopsReplayTheirCallbacks) {
    int ticks = 0;
    obj->transform().localScale = Vector3::One();
    Tweens::NewSequence()
        ->Append(Tweens::Scale(obj, 1.4f, 0.2f)->SetEase(Ease::Linear))
        ->Append(Tweens::Scale(obj, 1.0f, 0.2f)->SetEase(Ease::Linear))
        ->AppendCallback([&] { ++ticks; })
        ->SetLoops(3, LoopType::Restart);
    engine.RunFrames(6);
    EXPECT_NEAR(obj->transform().localScale.x, 1.2f, 1e-3f);
    // Three loops of 0.4 s are 72 frames; with the 6 before, this runs past the end and shows that
    // no fourth loop starts.
    engine.RunFrames(3 * 24);
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(obj->transform().localScale.x, 1.0f, 1e-3f);
}

// The end of a sequence reaches every part: a callback after an interval
// fires, before the sequence's own completion, whatever the float sums.
TEST_F(TweenTest, SequenceEndReachesTheCallbackAfterAnInterval) {
    // The callback sits exactly at the end of part plus gap, a sum that floats may round to either
    // side of the sequence's length.
    const std::pair<float, float> lengths[] = {{0.2f, 0.3f}, {0.1f, 0.25f}, {0.2f, 0.7f}, {0.1f, 0.35f}};
    for (auto [part, gap] : lengths) {
        SCOPED_TRACE(testing::Message() << part << " then " << gap);
        std::vector<std::string> log;
        Tweens::NewSequence()
            ->Append(Tweens::LocalMoveX(obj, 1, part))
            ->AppendInterval(gap)
            ->AppendCallback([&] { log.push_back("callback"); })
            ->OnComplete([&] { log.push_back("done"); });
        engine.RunFrames(90);
        EXPECT_EQ(log, (std::vector<std::string>{"callback", "done"}));
    }
}

// One frame that crosses several parts runs their callbacks in time order,
// not in the order the parts were added.
TEST_F(TweenTest, SequenceCallbacksRunInTimeOrderWithinALongFrame) {
    std::vector<std::string> log;
    auto mark = [&log](const char* what) { return [&log, what] { log.push_back(what); }; };
    // By time: the move runs from 0.1 to 0.4 s, the scale loops end at 0.15 and 0.3 s, and the
    // callbacks stand at 0.2 and 0.5 s.
    Tweens::NewSequence()
        ->InsertCallback(0.5f, mark("at 0.5"))
        ->Insert(0.1f, Tweens::LocalMoveX(obj, 2, 0.3f)->OnStart(mark("move starts"))->OnComplete(mark("move ends")))
        ->InsertCallback(0.2f, mark("at 0.2"))
        ->Insert(0, Tweens::ScaleX(obj, 2, 0.15f)->SetLoops(2)->OnStepComplete(mark("scale loop")))
        ->OnComplete(mark("done"));
    Time::SetTimeScale(60);  // the next frame covers the whole second
    engine.RunFrames(1);
    Time::SetTimeScale(1);
    EXPECT_EQ(log, (std::vector<std::string>{"move starts", "scale loop", "at 0.2", "scale loop", "move ends", "at 0.5",
                                             "done"}));
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, 2);
}

// A sequence built from an object's tweens dies, silently, with the object.
TEST_F(TweenTest, SequenceDiesWithTheObjectOfItsParts) {
    GameObject* coin = GameObject::Create("coin");
    std::vector<std::string> log;
    auto seq = Tweens::NewSequence()
                   ->Append(Tweens::LocalMoveY(obj, 1, 0.2f))
                   ->Append(Tweens::Scale(coin, 2.0f, 0.5f))
                   ->AppendCallback([&] { log.push_back("callback"); })
                   ->OnComplete([&] { log.push_back("done"); });
    seq->OnKill([&] { log.push_back("killed"); });
    // At 0.33 s the move on obj is over and the scale on coin is running. Destroying coin alone
    // must end the whole sequence, though obj lives on.
    engine.RunFrames(20);
    Destroy(coin);
    engine.RunFrames(60);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, PathPausesAndResumes) {
    obj->transform().localPosition = {0, 0, 0};
    auto path = Tweens::Path(obj, {{3, 0, 0}, {3, 4, 0}, {0, 4, 0}}, 1.0f, true);  // 10 units long
    engine.RunFrames(18);                                                          // 0.3 s: 3 units, the first corner
    EXPECT_NEAR(obj->transform().localPosition.x, 3, 1e-3f);
    EXPECT_NEAR(obj->transform().localPosition.y, 0, 1e-3f);
    engine.RunFrames(12);  // 5 units: half way up
    EXPECT_NEAR(obj->transform().localPosition.y, 2, 1e-3f);
    path->Pause();
    engine.RunFrames(60);
    EXPECT_NEAR(obj->transform().localPosition.y, 2, 1e-3f);
    EXPECT_TRUE(path->IsActive());
    path->Play();
    // The pause kept the 30 frames already run, so the other 30 cover the last 5 units: 2 up and 3
    // left.
    engine.RunFrames(30);
    EXPECT_NEAR(obj->transform().localPosition.x, 0, 1e-3f);
    EXPECT_NEAR(obj->transform().localPosition.y, 4, 1e-3f);
    EXPECT_FALSE(path->IsActive());
}

TEST_F(TweenTest, TweenMadeInACompletionStartsNextFrame) {
    std::vector<float> seen;
    // The second tween is made during frame 1. If it also advanced in that frame, seen[0] would be
    // 1.5; instead frame 2 gives 1.5 and frame 3 reaches 2.
    Tweens::LocalMoveX(obj, 1, 1.0f / 60)->SetEase(Ease::Linear)->OnComplete([&] {
        Tweens::LocalMoveX(obj, 2, 2.0f / 60)->SetEase(Ease::Linear);
    });
    for (int i = 0; i < 4; ++i) {
        engine.Frame();
        seen.push_back(obj->transform().localPosition.x);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 1, 1e-4f);
    EXPECT_NEAR(seen[1], 1.5f, 1e-4f);
    EXPECT_NEAR(seen[2], 2, 1e-4f);
    EXPECT_NEAR(seen[3], 2, 1e-4f);
}

}  // namespace

// The game clock in whole ticks: time adds up exactly over long runs and
// time scales, waits end on the frame their duration reaches and never before,
// and an "at least once an interval" check agrees with a wait of that interval.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using namespace engine;

namespace {

struct Host : Component {};

// Each test gets its own engine, stepped at 1/60 s a frame unless the test sets another step, and
// one object to run coroutines and invokes on.
class GameClockTest : public ::testing::Test {
protected:
    // The engine's unique_ptr owns the clock; the raw pointer stays only for SetStep. Members
    // initialise in declaration order, so clock must stay declared above engine.
    GameClockTest() : clock(new FixedStepClock(1.0 / 60)), engine(std::unique_ptr<Clock>(clock)) {
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    // The scale is set through a static call, so it is put back here to keep one test's scale out
    // of the next.
    ~GameClockTest() override { Time::SetTimeScale(1); }
    FixedStepClock* clock;
    Engine engine;
    Host* host;
};

Routine WaitThenMark(float seconds, int64_t* doneAtFrame) {
    co_await WaitSeconds(seconds);
    *doneAtFrame = Time::frameCount();
}

TEST_F(GameClockTest, TimeAddsUpExactlyOverAnHourOfFramesAndAtEveryScale) {
    const int64_t start = Time::ticks();
    engine.RunFrames(60 * 60 * 60);
    EXPECT_EQ(Time::ticks() - start, 3600 * Time::kTicksPerSecond) << "an hour at 60 frames a second";
    struct Case {
        float scale;
        double frameRate;
        int frames;
        int64_t seconds;  // of game time those frames make
    } cases[] = {{0.2f, 60, 300, 1}, {1.5f, 60, 40, 1}, {1.2f, 60, 50, 1}, {2, 30, 15, 1}, {1, 144, 144, 1}};
    // Game time is frames / rate * scale: 300 / 60 * 0.2 and 15 / 30 * 2 both make 1 s. 0.2f is
    // not exactly 0.2, yet the ticks must match with no tolerance.
    for (const auto& c : cases) {
        clock->SetStep(1.0 / c.frameRate);
        Time::SetTimeScale(c.scale);
        const int64_t before = Time::ticks();
        engine.RunFrames(c.frames);
        EXPECT_EQ(Time::ticks() - before, c.seconds * Time::kTicksPerSecond) << "scale " << c.scale;
    }
}

TEST_F(GameClockTest, AWaitEndsOnTheFrameItsDurationIsReachedAndNeverBefore) {
    struct Case {
        float seconds, scale;
        int frames;  // after the frame it was started in
    } cases[] = {
        {0.1f, 1, 6},      {1.0f / 3, 1, 20}, {0.5f, 1, 30},  {5.0f, 1, 300},    {1.0f / 60, 1, 1},
        {0.1f, 0.2f, 30},  {0.25f, 1, 15},    {0.26f, 1, 16}, {2.5f, 1.5f, 100}, {0.0f, 1, 1},
        {0.35f, 1.2f, 18}, {7.3f, 1, 438},    {0.02f, 1, 2},
    };
    // The expected count is the scaled duration in frames, rounded up: 0.26 s is 15.6 frames, so
    // 16. A zero wait still takes one frame.
    for (const auto& c : cases) {
        Time::SetTimeScale(c.scale);
        engine.RunFrames(7);  // any start in the run
        int64_t doneAt = -1;
        const int64_t startFrame = Time::frameCount();
        host->StartCoroutine(WaitThenMark(c.seconds, &doneAt));
        engine.RunFrames(c.frames - 1);
        EXPECT_EQ(doneAt, -1) << c.seconds << " s at " << c.scale << " ended early";
        engine.RunFrames(1);
        EXPECT_EQ(doneAt, startFrame + c.frames) << c.seconds << " s at " << c.scale;
        // doneAt belongs to this pass, so a coroutine still waiting after a failed check must not
        // live on to write through its pointer.
        host->StopAllCoroutines();
    }
}

Routine EveryInterval(float interval, int* refused, int* waits) {
    double last = Time::time();
    for (;;) {
        co_await WaitSeconds(interval);
        ++*waits;
        if (!Time::Elapsed(last, interval)) ++*refused;
        // Taken right after the wait ends, so the next wait and the next check measure the same
        // span.
        last = Time::time();
    }
}

TEST_F(GameClockTest, AnIntervalCheckSaysYesWhenAWaitOfThatIntervalEnds) {
    for (float rate : {2.0f, 3.0f, 1.5f, 6.0f, 0.7f, 12.0f}) {
        int refused = 0, waits = 0;
        host->StartCoroutine(EveryInterval(1.0f / rate, &refused, &waits));
        engine.RunFrames(600);
        EXPECT_EQ(refused, 0) << "rate " << rate;
        // Waits end on whole frames, so some are lost to rounding: at rate 0.7 each takes 86
        // frames, and 600 frames hold 6 of them, not 7.
        EXPECT_GE(waits, static_cast<int>(rate * 10) - 1) << "rate " << rate;
        host->StopAllCoroutines();
    }
    // "More than" an interval is strict: a whole number of frames is not more.
    const double start = Time::time();
    engine.RunFrames(30);
    EXPECT_TRUE(Time::Elapsed(start, 0.5f));
    EXPECT_FALSE(Time::Exceeded(start, 0.5f));
    engine.RunFrames(1);
    EXPECT_TRUE(Time::Exceeded(start, 0.5f));
}

TEST_F(GameClockTest, InvokesAndTimedDestroysCountTheSameTicks) {
    int calls = 0;
    // 0.1 s is 6 frames, so the calls fall on frames 6, 12 and so on to 600, which makes 100.
    host->InvokeRepeating(
        "tick", [&] { ++calls; }, 0.1f, 0.1f);
    auto* doomed = GameObject::Create("doomed");
    Destroy(doomed, 0.5f);
    Ref<GameObject> watch(doomed);
    engine.RunFrames(29);
    EXPECT_TRUE(watch.get());
    engine.RunFrames(1);
    EXPECT_FALSE(watch.get()) << "gone on the thirtieth frame";
    engine.RunFrames(570);
    EXPECT_EQ(calls, 100) << "ten seconds of calls every tenth";
}

}  // namespace

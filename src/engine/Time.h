#pragma once
// Frame time: scaled and unscaled deltas, the global time scale (which
// outlives scene changes), game time, real time and the frame count.
//
// The values are those of the frame being run; the engine updates them at
// the start of each frame from its clock.
#include <cstdint>
#include <memory>

namespace engine {

// Where frame time comes from.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds of real time since some fixed start; called once per frame.
    virtual double Now() = 0;
    // Called after a frame so a real-time clock can hold the frame rate.
    virtual void WaitForNextFrame(int targetFrameRate) {}
};

// Wall-clock time, for the windowed game.
class RealClock : public Clock {
public:
    RealClock();
    double Now() override;
    void WaitForNextFrame(int targetFrameRate) override;

private:
    double start_;
    double lastFrameEnd_ = -1;
};

// A fixed step per frame, for headless runs: real time advances by the same
// step, so real-time waits still work, only faster than real time.
class FixedStepClock : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override;
    double step() const { return step_; }
    void SetStep(double step);
    // Moves real time on without a frame, as if the app had been suspended.
    void Skip(double seconds) { skipped_ += seconds; }

private:
    // Time is the start of the current step length plus a whole number of
    // steps, so a long run does not gather the rounding of one sum per frame.
    double step_;
    double base_ = 0;
    int64_t steps_ = 0;
    double skipped_ = 0;
    bool first_ = true;
};

// Game time and real time are kept in whole ticks of 1/705,600,000 s. Every
// usual frame rate (24, 25, 30, 48, 50, 60, 90, 100, 120, 144, 240 frames a
// second) and time scale (0.2, 0.5, 1.2, 1.5, 2 ...) makes a whole number of
// ticks a frame, so time adds up exactly: after 60 frames at 1/60 s it is
// exactly one second, however long the game has run.
//
// Durations given as float seconds (waits, intervals, delays) are read at a
// float's precision: a float stands for every value that rounds to it, and
// its duration is the shortest of those in ticks. So 0.1f is six frames at
// 60 frames a second, not six frames and a tick, and a wait of an attack
// interval of 1/3 s ends on the twentieth frame, just as a check that the
// same interval has passed says yes on that frame.
class Time {
public:
    static constexpr int64_t kTicksPerSecond = 705'600'000;

    // The ticks of a duration given as float seconds (0 for none or less):
    // the shortest value the float stands for, for "at least this long", and
    // the longest, for "more than this long".
    static int64_t DurationTicks(float seconds);
    static int64_t LongestTicks(float seconds);
    // The nearest tick of a time or duration in seconds.
    static int64_t ToTicks(double seconds);
    static double ToSeconds(int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }
    // Whether game time has reached a due time made from ticks().
    static bool Reached(int64_t dueTicks) { return ticks_ >= dueTicks; }
    // The due time `seconds` of game time from now.
    static int64_t DueIn(float seconds) { return ticks_ + DurationTicks(seconds); }
    // Whether `interval` seconds of game time have passed since `since` (a
    // value of time()): the check to use for "at most once per interval".
    static bool Elapsed(double since, float interval) { return TicksSince(since) >= DurationTicks(interval); }
    // Game time since `since` (a value of time()), in ticks.
    static int64_t TicksSince(double since) { return ticks_ - ToTicks(since); }
    // Whether more than `interval` seconds of game time have passed since `since`.
    static bool Exceeded(double since, float interval) { return TicksSince(since) > LongestTicks(interval); }

    static float deltaTime() { return delta_; }
    // The scaled delta in ticks (inside a fixed step: the step's).
    static int64_t deltaTicks() { return deltaTicks_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float timeScale() { return scale_; }
    static void SetTimeScale(float scale);
    // Scaled game time since start, seconds, and in ticks.
    static double time() { return ToSeconds(ticks_); }
    static int64_t ticks() { return ticks_; }
    // Unscaled time since start, seconds (stops while the app is suspended
    // only as much as the clock does).
    static double unscaledTime() { return ToSeconds(unscaledTicks_); }
    static double realtimeSinceStartup() { return realtime_; }
    static int64_t realtimeTicks() { return realTicks_; }
    static int64_t frameCount() { return frame_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float dt) { fixedDelta_ = dt; }
    // Scaled game time that the fixed (physics) steps have covered: the
    // engine runs one step of fixedDeltaTime each time game time passes the
    // next step, so over any stretch of frames the steps add up to the game
    // time that went by. Inside a step (FixedUpdate, WaitForFixedUpdate)
    // deltaTime() is the step length.
    static double fixedTime() { return ToSeconds(fixedTicks_); }
    static bool inFixedStep() { return inFixedStep_; }
    // Largest scaled delta one frame may have (a long stall does not fast
    // forward the game).
    static float maximumDeltaTime() { return maxDelta_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Engine use: start a frame with the given real delta.
    static void BeginFrame(double realDelta, double realNow);
    // Engine use: whether game time has reached the next fixed step.
    static bool FixedStepDue();
    // Engine use: enter a fixed step (deltaTime becomes the step length) and
    // leave the steps of this frame (deltaTime is the frame's again).
    static void BeginFixedStep();
    static void EndFixedSteps();
    // Engine use: back to the start state (tests, a fresh engine).
    static void Reset();

private:
    static inline float delta_ = 0, unscaledDelta_ = 0, scale_ = 1, fixedDelta_ = 0.02f, maxDelta_ = 0.3333333f;
    static inline int64_t ticks_ = 0, unscaledTicks_ = 0, realTicks_ = 0, fixedTicks_ = 0;
    static inline int64_t deltaTicks_ = 0, frameDeltaTicks_ = 0;
    static inline double realtime_ = 0;
    // The time scale as the decimal it was written as (1.2f is 1.2), so that
    // a frame's scaled ticks come out whole.
    static inline double scaleExact_ = 1;
    static inline float frameDelta_ = 0;
    static inline bool inFixedStep_ = false;
    static inline int64_t frame_ = 0;
    static inline int targetFrameRate_ = 60;
};

// A stopwatch in milliseconds on the steady clock.
class Stopwatch {
public:
    Stopwatch();
    void Restart();
    int64_t ElapsedMilliseconds() const;

private:
    double start_;
};

}  // namespace engine

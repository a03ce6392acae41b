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
    void SetStep(double step) { step_ = step; }
    // Moves real time on without a frame, as if the app had been suspended.
    void Skip(double seconds) { skipped_ += seconds; }

private:
    double step_;
    double now_ = 0;
    double skipped_ = 0;
    bool first_ = true;
};

class Time {
public:
    // Timers compare against targets made from float seconds; this slack
    // keeps 0.1 + 0.1 + 0.1 from missing 0.3.
    static constexpr double kTimerSlack = 1e-5;
    static bool Reached(double now, double target) { return now + kTimerSlack >= target; }

    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float timeScale() { return scale_; }
    static void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    // Scaled game time since start, seconds.
    static double time() { return time_; }
    // Unscaled time since start, seconds (stops while the app is suspended
    // only as much as the clock does).
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return realtime_; }
    static int64_t frameCount() { return frame_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float dt) { fixedDelta_ = dt; }
    // Scaled game time that the fixed (physics) steps have covered: the
    // engine runs one step of fixedDeltaTime each time game time passes the
    // next step, so over any stretch of frames the steps add up to the game
    // time that went by. Inside a step (FixedUpdate, WaitForFixedUpdate)
    // deltaTime() is the step length.
    static double fixedTime() { return fixedTime_; }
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
    static inline double time_ = 0, unscaledTime_ = 0, realtime_ = 0, fixedTime_ = 0;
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

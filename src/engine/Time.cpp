#include "engine/Time.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock() : start_(SteadySeconds()) {}

double RealClock::Now() { return SteadySeconds() - start_; }

void RealClock::WaitForNextFrame(int targetFrameRate) {
    if (targetFrameRate <= 0) return;
    const double frame = 1.0 / targetFrameRate;
    double now = Now();
    if (lastFrameEnd_ >= 0) {
        double wait = lastFrameEnd_ + frame - now;
        if (wait > 0 && wait <= frame) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            now = Now();
        }
    }
    lastFrameEnd_ = now;
}

double FixedStepClock::Now() {
    if (first_) {
        first_ = false;
    } else {
        now_ += step_;
    }
    now_ += skipped_;
    skipped_ = 0;
    return now_;
}

void Time::BeginFrame(double realDelta, double realNow) {
    if (realDelta < 0) realDelta = 0;
    unscaledDelta_ = static_cast<float>(realDelta);
    float clamped = unscaledDelta_ > maxDelta_ ? maxDelta_ : unscaledDelta_;
    delta_ = clamped * scale_;
    time_ += static_cast<double>(realDelta > maxDelta_ ? maxDelta_ : realDelta) * scale_;
    unscaledTime_ += realDelta;
    realtime_ = realNow;
    ++frame_;
}

bool Time::FixedStepDue() { return fixedDelta_ > 0 && Reached(time_, fixedTime_ + fixedDelta_); }

void Time::BeginFixedStep() {
    if (!inFixedStep_) frameDelta_ = delta_;
    inFixedStep_ = true;
    fixedTime_ += fixedDelta_;
    delta_ = fixedDelta_;
}

void Time::EndFixedSteps() {
    if (!inFixedStep_) return;
    inFixedStep_ = false;
    delta_ = frameDelta_;
}

void Time::Reset() {
    delta_ = 0;
    unscaledDelta_ = 0;
    scale_ = 1;
    fixedDelta_ = 0.02f;
    time_ = 0;
    fixedTime_ = 0;
    frameDelta_ = 0;
    inFixedStep_ = false;
    unscaledTime_ = 0;
    realtime_ = 0;
    frame_ = 0;
    targetFrameRate_ = 60;
}

Stopwatch::Stopwatch() : start_(SteadySeconds()) {}
void Stopwatch::Restart() { start_ = SteadySeconds(); }
int64_t Stopwatch::ElapsedMilliseconds() const { return static_cast<int64_t>((SteadySeconds() - start_) * 1000.0); }

}  // namespace engine

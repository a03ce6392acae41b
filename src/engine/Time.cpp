#include "engine/Time.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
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

void FixedStepClock::SetStep(double step) {
    base_ += static_cast<double>(steps_) * step_;
    steps_ = 0;
    step_ = step;
}

double FixedStepClock::Now() {
    if (first_) {
        first_ = false;
    } else {
        ++steps_;
    }
    base_ += skipped_;
    skipped_ = 0;
    return base_ + static_cast<double>(steps_) * step_;
}

namespace {
// Half the gap from a float to the next one up: the floats round to
// nearest, so the value a float stands for is within this of it.
double HalfUlp(float seconds) {
    return (static_cast<double>(std::nextafter(seconds, std::numeric_limits<float>::infinity())) -
            static_cast<double>(seconds)) /
           2;
}
constexpr double kLongest = 1e17;  // ticks: about 4.5 years, longer than any wait is meant
}  // namespace

int64_t Time::ToTicks(double seconds) {
    if (!std::isfinite(seconds)) return seconds > 0 ? static_cast<int64_t>(kLongest) : 0;
    const double t = std::clamp(seconds * kTicksPerSecond, -kLongest, kLongest);
    return std::llround(t);
}

int64_t Time::DurationTicks(float seconds) {
    if (!(seconds > 0)) return 0;
    if (!std::isfinite(seconds)) return static_cast<int64_t>(kLongest);
    // The lower end of the values that round to this float, in whole ticks.
    // The millionth of a tick keeps the double product's own rounding from
    // pushing a whole number of ticks up to the next one.
    const double t = std::min((static_cast<double>(seconds) - HalfUlp(seconds)) * kTicksPerSecond, kLongest);
    return std::max<int64_t>(0, static_cast<int64_t>(std::ceil(t - 1e-6)));
}

int64_t Time::LongestTicks(float seconds) {
    if (!(seconds > 0)) return 0;
    if (!std::isfinite(seconds)) return static_cast<int64_t>(kLongest);
    const double t = std::min((static_cast<double>(seconds) + HalfUlp(seconds)) * kTicksPerSecond, kLongest);
    return static_cast<int64_t>(std::floor(t + 1e-6));
}

void Time::SetTimeScale(float scale) {
    scale_ = scale > 0 ? scale : 0;
    if (!std::isfinite(scale_)) scale_ = 0;
    // The shortest decimal that reads back as this float.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, scale_).ptr;
    *end = '\0';
    scaleExact_ = std::strtod(text, nullptr);
}

void Time::BeginFrame(double realDelta, double realNow) {
    if (!(realDelta >= 0)) realDelta = 0;
    unscaledDelta_ = static_cast<float>(realDelta);
    const int64_t realTicks = ToTicks(realDelta);
    // The largest frame, in ticks, at the precision it was given in.
    const int64_t clamped = std::min(realTicks, DurationTicks(maxDelta_));
    const int64_t scaled = std::llround(static_cast<double>(clamped) * scaleExact_);
    ticks_ += scaled;
    deltaTicks_ = scaled;
    delta_ = static_cast<float>(ToSeconds(scaled));
    unscaledTicks_ += realTicks;
    realtime_ = realNow;
    realTicks_ = ToTicks(realNow);
    ++frame_;
}

bool Time::FixedStepDue() {
    const int64_t step = DurationTicks(fixedDelta_);
    return step > 0 && Reached(fixedTicks_ + step);
}

void Time::BeginFixedStep() {
    if (!inFixedStep_) {
        frameDelta_ = delta_;
        frameDeltaTicks_ = deltaTicks_;
    }
    inFixedStep_ = true;
    deltaTicks_ = DurationTicks(fixedDelta_);
    fixedTicks_ += deltaTicks_;
    delta_ = fixedDelta_;
}

void Time::EndFixedSteps() {
    if (!inFixedStep_) return;
    inFixedStep_ = false;
    delta_ = frameDelta_;
    deltaTicks_ = frameDeltaTicks_;
}

void Time::Reset() {
    delta_ = 0;
    unscaledDelta_ = 0;
    scale_ = 1;
    scaleExact_ = 1;
    fixedDelta_ = 0.02f;
    ticks_ = 0;
    deltaTicks_ = frameDeltaTicks_ = 0;
    fixedTicks_ = 0;
    frameDelta_ = 0;
    inFixedStep_ = false;
    unscaledTicks_ = 0;
    realTicks_ = 0;
    realtime_ = 0;
    frame_ = 0;
    targetFrameRate_ = 60;
}

Stopwatch::Stopwatch() : start_(SteadySeconds()) {}
void Stopwatch::Restart() { start_ = SteadySeconds(); }
int64_t Stopwatch::ElapsedMilliseconds() const { return static_cast<int64_t>((SteadySeconds() - start_) * 1000.0); }

}  // namespace engine

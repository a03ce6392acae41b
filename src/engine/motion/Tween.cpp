/*
 * Moves one value along a timeline of delay, duration and loops. Goto is the centre: it takes an
 * absolute position, captures the start value on first reaching the end of the delay, works out
 * the loop and the time within it, renders, and then fires the step, update and complete
 * callbacks. Rendering runs from RenderLoop through RenderAt to Render, and a subclass can replace
 * RenderAt to show something else. The setters return the tween itself for chaining, so it must
 * already be owned by a shared_ptr.
 */
#include "engine/motion/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace engine {
namespace {
// Clamped before the cast, so an overshooting ease gives 255 for 280.5 instead of wrapping round.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }
}  // namespace

Color TweenLerp(Color a, Color b, float t) {
    // The difference is taken in float, so fading down works: from 200 to 100 at t = 0.5 is 200 -
    // 50 = 150.
    auto mix = [t](uint8_t x, uint8_t y) { return ToByte(x + (static_cast<float>(y) - x) * t); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

Color TweenAdd(Color a, Color b) {
    auto add = [](uint8_t x, uint8_t y) { return ToByte(static_cast<float>(x) + y); };
    return {add(a.r, b.r), add(a.g, b.g), add(a.b, b.b), add(a.a, b.a)};
}

Tween::Tween(float duration, Callback capture, std::function<void(float)> apply)
    : duration_(std::max(0.0f, duration)), capture_(std::move(capture)), apply_(std::move(apply)) {}

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    // Zero becomes one loop, and each negative count becomes -1, the mark for endless.
    loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return shared_from_this();
}
TweenPtr Tween::SetTarget(const void* target) {
    target_ = target;
    return shared_from_this();
}
// Keeps the object's life token, not its pointer; null removes the link.
TweenPtr Tween::SetLink(const Object* object) {
    linked_ = object != nullptr;
    link_ = object ? object->lifeToken() : nullptr;
    return shared_from_this();
}
TweenPtr Tween::OnStart(Callback fn) {
    onStart_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(Callback fn) {
    onStepComplete_ = std::move(fn);
    return shared_from_this();
}
// Holds one callback, as the other On setters do: a second call replaces the first.
TweenPtr Tween::OnComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}
TweenPtr Tween::OnKill(Callback fn) {
    onKill_ = std::move(fn);
    return shared_from_this();
}

// The delay counts once, not per loop: delay 0.5, duration 1 and 3 loops give 3.5. With no
// duration, loops add nothing, so even an endless tween is then finite.
double Tween::TotalLength() const {
    if (duration_ <= 0) return delay_;
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + duration_ * loops_;
}

// Lists the start and loop ends strictly between from and to. Without a delay, with duration 1 and
// 5 loops, the window 2.5 to 4.2 starts at k = 2, drops 2 as too early and gives 3 and 4.
void Tween::CallbackTimes(double from, double to, std::vector<double>& out) const {
    const double start = delay_;
    if (start > from && start < to) out.push_back(start);
    if (duration_ <= 0) return;
    const double last = loops_ < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(loops_);
    double k = std::max(1.0, std::floor((from - start) / duration_));
    // A frame crosses only so many loop ends that matter for ordering.
    for (int guard = 0; k <= last && guard < 1024; k += 1, ++guard) {
        const double t = start + k * duration_;
        if (t >= to) break;
        if (t > from) out.push_back(t);
    }
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // An endless tween has no end to jump to and is just killed. Goto runs callbacks that may
    // themselves kill the tween, hence the second test of killed_.
    if (complete && !LinkDead() && std::isfinite(TotalLength())) Goto(TotalLength());
    if (killed_) return;
    killed_ = true;
    if (onKill_ && !LinkDead()) {
        // Moved out after killed_ is set, so a Kill from inside the callback returns at once.
        Callback fn = std::move(onKill_);
        fn();
    }
}

// Drops the closures and whatever they captured, which also breaks a cycle through a callback that
// holds this tween.
void Tween::Release() {
    capture_ = nullptr;
    apply_ = nullptr;
    onStart_ = onUpdate_ = onStepComplete_ = onComplete_ = onKill_ = nullptr;
}

void Tween::Capture() {
    if (capture_) capture_();
}

void Tween::Render(float progress, bool) {
    if (apply_) apply_(EaseValue(ease_, progress));
}

void Tween::RenderAt(double local, bool reversed) {
    const float d = static_cast<float>(duration_);
    // Without a duration the tween goes straight to its final value.
    float progress = d > 0 ? std::clamp(static_cast<float>(local) / d, 0.0f, 1.0f) : 1.0f;
    // Mirrored before the ease is applied, so a yoyo loop retraces the same curve backwards.
    if (reversed) progress = 1 - progress;
    Render(progress, true);
}

void Tween::RenderLoop(int loop, double local) { RenderAt(local, loopType_ == LoopType::Yoyo && (loop % 2) == 1); }

void Tween::Goto(double pos) {
    if (killed_) return;
    if (LinkDead()) {
        killed_ = true;  // the object is gone: no value, no callbacks
        return;
    }
    const double end = TotalLength();
    // Within a hair of the end counts as the end, so float frame steps added
    // up do not miss it (a tween position is a sum of frame deltas).
    constexpr double kEndSlack = 1e-5;
    if (pos > end || (pos < end && end - pos < kEndSlack && pos > position_)) pos = end;
    // Also stops a callback that calls Goto at the end from completing the tween a second time.
    if (pos == position_ && completeFired_) return;  // parked at the end: nothing to show again
    const bool forward = pos >= position_;
    const double prevT = position_ - delay_;
    position_ = pos;
    const double t = pos - delay_;
    if (t < 0) {
        // Back before the start (a looping sequence): show the start value
        // once, so a later part on the same value is not overwritten.
        if (started_ && prevT >= 0) {
            currentLoop_ = 0;
            loopsDone_ = 0;
            Render(0, false);
        }
        // Lets the tween complete again when an enclosing sequence comes round to it.
        completeFired_ = false;
        return;
    }
    // Captured once, after the delay, so the start value is the one in place at that moment; later
    // passes reuse it.
    if (!started_) {
        started_ = true;
        Capture();
        if (onStart_) onStart_();
        if (killed_) return;
    }

    int loop = 0;
    double local = 0;
    int done = 1;
    if (duration_ > 0) {
        double whole = std::floor(t / duration_);
        // Keeps the cast to int in range on an endless tween with a tiny duration.
        whole = std::min(whole, 1e9);
        loop = static_cast<int>(whole);
        local = t - whole * duration_;
        done = loop;
        // The end belongs to the last loop, not to a new one: with duration 2 and 3 loops, t = 5
        // gives loop 2 at local 1, and t = 6 gives loop 2 at local 2 with 3 loops done.
        if (loops_ >= 0 && loop >= loops_) {
            loop = loops_ - 1;
            local = duration_;
            done = loops_;
        }
    }
    if (forward && loop > currentLoop_) {
        // Finish the loop that was left (a sequence fires what lay at its end).
        RenderLoop(loop - 1, duration_);
        if (killed_) return;
    }
    currentLoop_ = loop;
    RenderLoop(loop, local);
    if (killed_) return;
    // Runs once for each loop end newly passed: going from 1 loop done to 3 makes two calls,
    // unless one of them kills the tween.
    if (forward && onStepComplete_)
        for (int i = loopsDone_; i < done && !killed_; ++i) onStepComplete_();
    loopsDone_ = done;
    if (killed_) return;
    if (onUpdate_) onUpdate_();
    if (killed_) return;
    if (pos >= end && !completeFired_) {
        completeFired_ = true;
        // Not called when the tween is moved backwards.
        if (forward && onComplete_) onComplete_();
    } else if (pos < end) {
        completeFired_ = false;
    }
}

}  // namespace engine

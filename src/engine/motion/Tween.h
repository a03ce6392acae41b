#pragma once
// One tween: a value moved from where it is to an end value over a duration,
// with an ease, a start delay, loops, callbacks and a target for kill-by-
// target. Make tweens with the shortcuts in engine/motion/Tweens.h; the tween
// manager of the running engine advances them once per frame in the Tweens
// phase (after LateUpdate), on scaled game time unless SetUnscaled(true).
//
//   Tweens::Scale(icon, 1.4f, 0.2f)->SetEase(Ease::OutQuart)->SetLoops(2, LoopType::Yoyo)
//       ->OnComplete([] { ... });
//
// Timing rules:
//  - A tween made before a frame's Tweens phase first advances in that phase
//    by the frame's delta; a 1 s tween made before 60 frames of 1/60 s ends in
//    the 60th. A tween made inside the phase (a completion callback) starts
//    in the next frame.
//  - The start value is read when the delay has passed, so a tween that
//    follows another (delay, sequence or completion callback) starts from
//    where the first one left the value.
//  - Time that overshoots the end of a loop carries into the next loop.
//  - At time scale 0 scaled tweens stand still; unscaled tweens run on.
//  - A tween linked to an object (the shortcuts link the object they move)
//    dies silently, without callbacks, once that object is destroyed.
//  - Tweens on the same value may overlap; the one advanced last wins.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/motion/Ease.h"
#include "engine/render/Color.h"

namespace engine {

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // odd loops run back from the end value to the start value
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    // `capture` runs once when the delay has passed (read the start value);
    // `apply` gets the eased progress (0 = start value, 1 = end value).
    Tween(float duration, Callback capture, std::function<void(float)> apply);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings: set them right after making the tween.
    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(float seconds);
    // loops < 0: forever (the tween never completes). 0 counts as 1.
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: real (unscaled) time, as popups use; false: scaled game time.
    TweenPtr SetUnscaled(bool unscaled = true);
    // The key for kill-by-target (the shortcuts set it to what they move).
    TweenPtr SetTarget(const void* target);
    // Kills this tween, silently, when `object` is destroyed.
    TweenPtr SetLink(const Object* object);
    TweenPtr OnStart(Callback fn);
    TweenPtr OnUpdate(Callback fn);
    TweenPtr OnStepComplete(Callback fn);  // after each loop
    TweenPtr OnComplete(Callback fn);      // after the last loop
    TweenPtr OnKill(Callback fn);          // when it stops, completed or killed

    // Control.
    // Stops the tween; with complete = true it first jumps to its end
    // (end value, OnComplete).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    void TogglePause() { paused_ = !paused_; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsComplete() const { return completeFired_; }
    bool unscaled() const { return unscaled_; }
    Ease ease() const { return ease_; }
    const void* target() const { return target_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    // One loop's length.
    float Duration() const { return static_cast<float>(duration_); }
    // Delay plus every loop; infinity for endless loops.
    double TotalLength() const;
    // Seconds since the start, delay included.
    double position() const { return position_; }
    int CompletedLoops() const { return loopsDone_; }

    // Moves the tween to `position` seconds from its start (delay included;
    // negative means before the start), applies the value, and fires the
    // callbacks passed on the way when moving forward.
    void Goto(double position);
    // Moves on by dt seconds.
    void Advance(double dt) { Goto(position_ + dt); }

    // Whether the linked object (if any) has been destroyed.
    bool LinkDead() const {
        if (linked_ && (!link_ || !link_->alive)) return true;
        for (auto& l : partLinks_)
            if (!l->alive) return true;
        return false;
    }

    // Adds to `out` the times (seconds from this tween's start, delay
    // included) in (from, to) at which it starts, ends a loop or ends: where
    // its callbacks fire. A sequence walks a frame through its parts' times
    // in order, so their callbacks run in time order.
    virtual void CallbackTimes(double from, double to, std::vector<double>& out) const;

protected:
    // Shows the value at `progress` in [0, 1] of one loop (after the yoyo
    // turn); the base class eases it and calls apply. `forward` tells the
    // direction of play.
    virtual void Render(float progress, bool forward);
    // Shows one loop at `local` seconds into it (`reversed`: a yoyo's way
    // back); the base class turns it into a progress for Render.
    virtual void RenderAt(double local, bool reversed);
    virtual void Capture();
    // Drops the callbacks and values (and what they hold) once the tween is
    // off the manager's list.
    virtual void Release();
    // Loop length, for sequences that grow.
    void SetDuration(double d) { duration_ = d; }
    double ExactDuration() const { return duration_; }
    // Also dies (silently) once this object is gone: a sequence takes the
    // links of its parts.
    void AddLink(const std::shared_ptr<LifeToken>& token) {
        if (token) partLinks_.push_back(token);
    }

private:
    friend class TweenManager;
    friend class Sequence;

    void RenderLoop(int loop, double local);

    double duration_;
    Callback capture_;
    std::function<void(float)> apply_;
    Ease ease_ = Ease::Default;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    const void* target_ = nullptr;
    std::shared_ptr<LifeToken> link_;
    bool linked_ = false;
    std::vector<std::shared_ptr<LifeToken>> partLinks_;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

    double position_ = -std::numeric_limits<double>::min();  // before the start
    bool started_ = false;
    bool completeFired_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool inSequence_ = false;
    bool newThisPass_ = false;
    int loopsDone_ = 0;
    int currentLoop_ = 0;
};

// Blends used by value tweens; t is not clamped, so Back and Elastic eases
// overshoot.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Color TweenLerp(Color a, Color b, float t);

inline float TweenAdd(float a, float b) { return a + b; }
inline Vector2 TweenAdd(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 TweenAdd(Vector3 a, Vector3 b) { return a + b; }
Color TweenAdd(Color a, Color b);

}  // namespace engine

#pragma once
// A delayed call on real time (it ignores the time scale and outlives scene
// changes) that can be cancelled: the PvP search, start and re-search delays
// and the computer opponent's timers.
#include <functional>

#include "engine/Engine.h"
#include "engine/motion/Tween.h"
#include "engine/motion/TweenManager.h"
#include "engine/motion/Tweens.h"

namespace quorvel::bossmodes {

class RealTimer {
public:
    RealTimer() = default;
    RealTimer(const RealTimer&) = delete;
    RealTimer& operator=(const RealTimer&) = delete;
    ~RealTimer() { Kill(); }

    // Replaces a pending call.
    void Start(float seconds, std::function<void()> fn) {
        Kill();
        running_ = true;
        engine::Tweens::DelayedCall(seconds,
                                    [this, fn = std::move(fn)] {
                                        running_ = false;
                                        fn();
                                    })
            ->SetUnscaled(true)
            ->SetTarget(this);
    }
    void Kill() {
        if (!running_) return;
        running_ = false;
        if (auto* e = engine::Engine::Current())
            if (auto* tweens = engine::TweenManager::Find(*e)) tweens->Kill(this);
    }
    bool IsRunning() const { return running_; }

private:
    bool running_ = false;
};

}  // namespace quorvel::bossmodes

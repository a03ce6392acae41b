/*
 * Keeps the list of running tweens and moves them on once a frame. Add appends to the list, Update
 * advances it by scaled or unscaled time and then sweeps out the dead, and the kill, pause and
 * query calls scan it by target address. A killed tween stays listed until the sweep at the end of
 * Update, so the scans skip it. Update leaves tweens that belong to a sequence to that sequence.
 */
#include "engine/motion/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {
TweenManager& TweenManager::Of(Engine& engine) {
    return engine.Service<TweenManager>([](Engine& e) {
        std::unique_ptr<TweenManager> made(new TweenManager());
        TweenManager* m = made.get();
        // The hook holds a bare pointer, so it relies on the engine keeping the manager as long as
        // its hooks.
        e.AddHook(Phase::Tweens, [m] { m->Update(); });
        return made;
    });
}

TweenManager& TweenManager::Get() { return Of(Engine::Get()); }

TweenManager* TweenManager::Find(const Engine& engine) { return engine.FindService<TweenManager>(); }

TweenManager::~TweenManager() {
    for (auto& t : tweens_) {
        // Set directly rather than through Kill, so no callbacks run during teardown.
        t->killed_ = true;
        t->Release();
    }
}

TweenPtr TweenManager::Add(TweenPtr tween) {
    if (!tween) return tween;
    tween->newThisPass_ = updating_;
    tweens_.push_back(tween);
    return tween;
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    // Matches are gathered first because a callback run by Kill may add tweens and reallocate the
    // list under the loop.
    std::vector<TweenPtr> hit;
    for (auto& t : tweens_)
        if (t->target_ == target && !t->killed_ && !t->inSequence_ && !t->LinkDead()) hit.push_back(t);
    for (auto& t : hit) t->Kill(complete);
    return static_cast<int>(hit.size());
}

int TweenManager::KillAll(bool complete) {
    std::vector<TweenPtr> hit;
    for (auto& t : tweens_)
        if (!t->killed_ && !t->inSequence_ && !t->LinkDead()) hit.push_back(t);
    for (auto& t : hit) t->Kill(complete);
    return static_cast<int>(hit.size());
}

int TweenManager::Pause(const void* target) {
    int n = 0;
    for (auto& t : tweens_)
        if (target && t->target_ == target && !t->killed_) {
            t->Pause();
            ++n;
        }
    return n;
}

int TweenManager::Play(const void* target) {
    int n = 0;
    for (auto& t : tweens_)
        if (target && t->target_ == target && !t->killed_) {
            t->Play();
            ++n;
        }
    return n;
}

bool TweenManager::IsTweening(const void* target) const {
    for (auto& t : tweens_)
        if (target && t->target_ == target && !t->killed_ && !t->inSequence_ && !t->LinkDead()) return true;
    return false;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (auto& t : tweens_)
        if (!t->killed_ && !t->inSequence_ && !t->LinkDead()) ++n;
    return n;
}

void TweenManager::Update() {
    updating_ = true;
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // Tweens added by callbacks land past n and wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];  // callbacks may add tweens and reallocate the list
        if (t->killed_ || t->inSequence_) continue;
        if (t->newThisPass_) {
            t->newThisPass_ = false;
            continue;
        }
        if (t->LinkDead()) {
            t->killed_ = true;
            continue;
        }
        if (t->paused_) continue;
        t->Advance(t->unscaled_ ? unscaled : scaled);
        if (t->completeFired_ && !t->killed_) t->Kill(false);
    }
    for (size_t i = n; i < tweens_.size(); ++i) tweens_[i]->newThisPass_ = false;
    updating_ = false;
    // Tweens taken into a sequence leave the list unreleased, as the sequence still needs them.
    // Killed ones are held here and released after the erase, because dropping captured values may
    // run code that reaches this list.
    std::vector<TweenPtr> done;
    std::erase_if(tweens_, [&done](const TweenPtr& t) {
        if (t->inSequence_) return true;
        if (!t->killed_) return false;
        done.push_back(t);
        return true;
    });
    for (auto& t : done) t->Release();
}

}  // namespace engine

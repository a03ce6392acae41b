#pragma once
// Runs the tweens of one engine: made on first use and kept as long as the
// engine, it advances every tween in the engine's Tweens phase (after
// LateUpdate, before the work queue and rendering).
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/motion/Tween.h"

namespace engine {

class Engine;

class TweenManager {
public:
    // The manager of `engine`, made (and hooked into its frame) on first use.
    static TweenManager& Of(Engine& engine);
    // The manager of the running engine (Engine::Get()).
    static TweenManager& Get();
    // The manager of `engine` if one has been made, else nullptr.
    static TweenManager* Find(const Engine& engine);

    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Starts running `tween` (the shortcuts do this).
    TweenPtr Add(TweenPtr tween);

    // Kills every running tween whose target is `target`; with complete =
    // true each jumps to its end first. Returns how many were killed.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(const void* target);
    int Play(const void* target);
    bool IsTweening(const void* target) const;
    // Running tweens (not killed, not completed).
    size_t ActiveCount() const;

    // Advances every tween by the frame's delta; the engine calls it.
    void Update();

    // Room for this many tweens without growing (a hint).
    void SetCapacity(size_t count) { tweens_.reserve(count); }

private:
    TweenManager() = default;

    std::vector<TweenPtr> tweens_;
    bool updating_ = false;
};

}  // namespace engine

#pragma once
// The glow a buff leaves on a hero when it lands: a ring at the hero's feet
// widens and fades while rays of light rise from it. It plays each time it is
// taken from its pool and goes back by itself when it is over.
#include "engine/Component.h"
#include "heroes/DataNames.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace quorvel::heroes {

class BuffEffect : public engine::Component {
public:
    engine::SpriteRenderer* ring = nullptr;
    engine::SpriteRenderer* rays = nullptr;
    float duration = 1.2f;

    // 0 to 1 through the glow; 1 once it is over.
    float progress() const { return progress_; }

protected:
    void OnEnable() override;

private:
    engine::Routine Play();
    void Pose(float t);
    float progress_ = 0;
};

// A flash that stays where it was made: it bursts out and fades; then it
// destroys itself when asked to, else whoever made it destroys it later.
class BurstEffect : public engine::Component {
public:
    engine::SpriteRenderer* art = nullptr;
    float duration = 0.6f;
    bool destroyWhenDone = false;

protected:
    void OnEnable() override;

private:
    engine::Routine Play();
};

}  // namespace quorvel::heroes

#pragma once
// The short effects of the home screens: a burst of light and sparks that
// plays where a level-up, an evolution or a craft happened, and goes 2 s
// later. Each is a copy laid over its place (a UI element), so the place
// itself stays as it is.
#include "engine/GameObject.h"
#include "engine/render/Color.h"

namespace quorvel::home {

class HomeEffects {
public:
    static constexpr float kLifetime = 2.0f;

    // Gold: a level gained.
    static engine::GameObject* LevelUp(engine::GameObject* place);
    // Violet and larger: an evolution.
    static engine::GameObject* Evolution(engine::GameObject* place);
    // Red: a failed attempt.
    static engine::GameObject* Failure(engine::GameObject* place);
    // Any colour, `sparks` sparks flying `reach` reference pixels out.
    static engine::GameObject* Burst(engine::GameObject* place, engine::Color color, int sparks, float reach,
                                     float lifetime = kLifetime);
};

}  // namespace quorvel::home

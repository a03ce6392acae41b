#pragma once
// A projectile that flies straight on at a steady speed, nose first, drawn by
// its height on the field, until it hits something or leaves the field; it
// then goes back to its pool. What it does on a hit is its own.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/ITriggerHandler.h"

namespace quorvel::enemies {

class StraightProjectile : public engine::Component, public engine::ITriggerHandler {
public:
    float speed = 5;
    // The heading, its x/y part scaled to `velocity`.
    engine::Vector3 direction{0, -1, 0};
    float velocity = 25;
    // Set once it has struck: it neither moves nor strikes again.
    bool isHit = false;

    // Aims the projectile (and makes it ready to strike); `dir` needs a
    // non-zero x/y part.
    void SetDirection(engine::Vector3 dir);

protected:
    void Update() override;
    // Back to its pool (destroyed when not pooled).
    void ReturnToPool();
};

}  // namespace quorvel::enemies

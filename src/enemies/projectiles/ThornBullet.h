#pragma once
// A projectile that enemies and bosses shoot at the castle: it flies
// straight, hurts the castle through the castle's projectile hit and goes
// back to the pool. Heroes and enemies are never hurt by it.
#include <string>

#include "battle/IEnemyProjectile.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/ITriggerHandler.h"

namespace quorvel::enemies {

class ThornBullet : public engine::Component, public engine::ITriggerHandler, public battle::IEnemyProjectile {
public:
    float speed = 5;
    // The heading, its x/y part scaled to `velocity`.
    engine::Vector3 direction{0, -1, 0};
    float velocity = 25;
    bool isHit = false;
    // Shown where the projectile strikes the castle (a template name; empty for none).
    std::string exploreObj;

    // Aims the projectile; `dir` needs a non-zero x/y part.
    void SetDirection(engine::Vector3 dir);

    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void Update() override;
    // Back to the "Bullet" pool (destroyed when not pooled).
    void ReturnToPool();
    void HitCastle(engine::GameObject* castleObj);
};

}  // namespace quorvel::enemies

#pragma once
// A projectile that enemies and bosses shoot at the castle: it flies
// straight, hurts the castle through the castle's projectile hit and goes
// back to the pool. Heroes and enemies are never hurt by it.
#include <string>

#include "battle/IEnemyProjectile.h"
#include "enemies/projectiles/StraightProjectile.h"

namespace quorvel::enemies {

class ThornBullet : public StraightProjectile, public battle::IEnemyProjectile {
public:
    // Shown where the projectile strikes the castle (a template name; empty for none).
    std::string exploreObj;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void HitCastle(engine::GameObject* castleObj);
};

}  // namespace quorvel::enemies

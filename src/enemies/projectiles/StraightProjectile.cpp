/*
 * Turns a heading into a rotation and a step per frame, and gives the object back when a subclass
 * ends the flight.
 */
#include "enemies/projectiles/StraightProjectile.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/pool/PoolManager.h"

namespace quorvel::enemies {

void StraightProjectile::SetDirection(engine::Vector3 dir) {
    isHit = false;
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (len > 0) {
        // Update multiplies this by `speed` as well, so with the defaults the projectile covers 25
        // * 5 = 125 units a second.
        direction.x = dir.x * velocity / len;
        direction.y = dir.y * velocity / len;
    }
    direction.z = dir.z;
    // The art points up at zero rotation: a heading of (0, -25) gives -90 degrees, and 90 less is
    // -180, straight down.
    transform().localRotation = std::atan2(direction.y, direction.x) * 57.29578f - 90;
}

void StraightProjectile::Update() {
    if (isHit) return;
    const float dt = engine::Time::deltaTime();
    engine::Vector3 p = transform().position();
    p.x += speed * dt * direction.x;
    p.y += speed * dt * direction.y;
    // Further steps cannot bring a NaN position back, so the object is destroyed instead of
    // pooled.
    if (std::isnan(p.x)) {
        engine::Destroy(gameObject());
        return;
    }
    p.z = p.y;
    transform().SetPosition(p);
}

void StraightProjectile::ReturnToPool() {
    auto& pools = engine::PoolManager::Get();
    if (pools.IsSpawned(gameObject()))
        pools.Despawn(gameObject());
    else
        engine::Destroy(gameObject());
}

}  // namespace quorvel::enemies

#pragma once
// A thrown stone: a projectile that can linger at the castle showing its hit
// before it goes back to the pool.
#include "enemies/projectiles/ThornBullet.h"

namespace quorvel::enemies {

class GolemStone : public ThornBullet {
public:
    bool _useHitEffect = false;
    engine::GameObject* _projectileEffect = nullptr;
    engine::GameObject* _hitEffect = nullptr;
    float _hitDuration = 0.5f;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Despawn();

private:
    void End();
};

}  // namespace quorvel::enemies

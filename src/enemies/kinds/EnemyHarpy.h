#pragma once
// The harpy: it stops near the castle and dives at it again and again.
#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyHarpy : public Enemy {
public:
    float _distanceToAttack = 6;

    void EnemyDie(engine::Vector2 direction) override;
    void ResetFromPool() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void PrepareForAttack();
    bool ReachedAttack() const { return _reachToAttack; }

protected:
    void Update() override;

private:
    engine::Routine DoAttack();

    bool _reachToAttack = false;
    engine::Vector3 _oldPosition;
};

}  // namespace quorvel::enemies

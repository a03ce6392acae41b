#pragma once
// The thorn: it stops at its range above the castle and shoots a thorn at
// it every attack interval.
#include <string>

#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyThorn : public Enemy {
public:
    // The muzzle (a child of the thorn); its own position when missing.
    engine::GameObject* thornBulletPos = nullptr;
    std::string thornBulletPrefab;

    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;

protected:
    void Update() override;

private:
    engine::Routine Shoot();

    engine::Vector3 _castle;
    engine::RoutineHandle shootEnumerator_;
};

}  // namespace quorvel::enemies

/*
 * Raises the mover's high speed at the pool reset and drops it for good, until the next reset,
 * once the castle is near.
 */
#include "enemies/kinds/EnemyOrcRider.h"

#include "enemies/base/MoveObject.h"
#include "enemies/kinds/KindHelpers.h"

namespace quorvel::enemies {

void EnemyOrcRider::ResetFromPool() {
    if (_moveObj) _moveObj->UseHighSpeed = true;
    Enemy::ResetFromPool();
}

void EnemyOrcRider::CheckCharge() {
    if (_moveObj && _moveObj->UseHighSpeed && DistanceToCastle(transform()) <= _distanceToStopRun)
        _moveObj->UseHighSpeed = false;
}

void EnemyOrcRider::EnemyMove() {
    Enemy::EnemyMove();
    // A rider that sets off already near the castle slows at once.
    CheckCharge();
}

void EnemyOrcRider::Update() {
    Enemy::Update();
    CheckCharge();
}

}  // namespace quorvel::enemies

#include "enemies/kinds/EnemySandWarrior.h"

#include "enemies/base/MoveObject.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::enemies {

void EnemySandWarrior::EnemyDie(engine::Vector2 direction) {
    // Dead, or rising again: a second blow (a burn tick, an area hit) in
    // between finds nothing to kill.
    if (IsDead() || enemyStatus == EnemyStatus::Revive) return;
    const bool final = _isRevived;
    DieLook(direction, final ? 0.15f : 0.4f, final);
    if (!final) {
        reviveEnumerator_.Stop();
        reviveEnumerator_ = StartCoroutine(Revive());
        return;
    }
    _isRevived = false;
    StopEnemyRoutines();
    OnEnemyDieing.Emit(this);
}

engine::Routine EnemySandWarrior::Revive() {
    engine::Log::Info("Revive " + gameObject()->name + " after " + std::to_string(ClipDuration(die)));
    co_await engine::WaitSeconds(2);
    enemyStatus = EnemyStatus::Revive;
    SetAnimation(idle, 0.5f, true);
    co_await engine::WaitSeconds(0.5f);
    ResetFromDead();
    _isRevived = true;
}

void EnemySandWarrior::ResetFromDead() {
    if (_shadow) _shadow->SetActive(true);
    // It rises with or without a drawn body, so a headless battle's wave still ends.
    blood = curEnemy.blood / 3;
    SetTintColor(Colors().EnemyDefaultColor);
    if (_moveObj) _moveObj->SetEnabled(true);
    if (collider) collider->SetEnabled(true);
    EnemyMove();
}

void EnemySandWarrior::ResetFromPool() {
    _isRevived = false;
    reviveEnumerator_.Stop();
    Enemy::ResetFromPool();
}

}  // namespace quorvel::enemies

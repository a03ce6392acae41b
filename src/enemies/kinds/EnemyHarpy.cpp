/*
 * Update watches the distance to the castle; once in range, PrepareForAttack halts the mover and
 * starts DoAttack, which loops through dive, strike, climb and rest. _reachToAttack is set before
 * the loop starts and stays set until the pool reset, so Update cannot start a second loop.
 */
#include "enemies/kinds/EnemyHarpy.h"

#include <algorithm>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "enemies/base/MoveObject.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider2D.h"

namespace quorvel::enemies {

void EnemyHarpy::Update() {
    Enemy::Update();
    if (!_reachToAttack && _moveObj && _moveObj->enabled() && !IsDead() &&
        DistanceToCastle(transform()) <= _distanceToAttack)
        PrepareForAttack();
}

void EnemyHarpy::PrepareForAttack() {
    _reachToAttack = true;
    if (_moveObj) _moveObj->SetEnabled(false);
    StartCoroutine(DoAttack());
}

engine::Routine EnemyHarpy::DoAttack() {
    // The dive cycle runs until the harpy dies: its attack rate plays no part.
    while (!IsDead()) {
        enemyStatus = EnemyStatus::Attack;
        // Saved anew each cycle, so the climb returns to the height this dive began from.
        _oldPosition = transform().position();
        SetAnimation(move, 2, true);
        engine::Tweens::MoveY(gameObject(), CastlePosition().y + 1, 0.5f);
        co_await engine::WaitSeconds(0.5f);
        SetAnimation(attack, 1, false);
        // The strike lands 0.3 s before the clip ends: 0.7 s into a 1 s clip, which makes the
        // whole cycle 4.2 s.
        co_await engine::WaitSeconds(std::max(0.0f, ClipDuration(attack) - 0.3f));
        if (auto* castle = battle::CastleIngameController::GetInstance()) castle->EnemyAttack(curEnemy.damage, 0);
        co_await engine::WaitSeconds(0.5f);
        SetAnimation(move, 1, true);
        engine::Tweens::MoveY(gameObject(), _oldPosition.y, 0.5f);
        co_await engine::WaitSeconds(0.5f);
        enemyStatus = EnemyStatus::Idle;
        SetAnimation(move, 1, true);
        co_await engine::WaitSeconds(2);
    }
}

void EnemyHarpy::OnTriggerEnter2D(engine::Collider2D* other) {
    // A dive can bring the harpy into the castle's own trigger; that contact is dropped and the
    // others go to the base handling.
    if (!other || other->gameObject()->tag == battle::tags::kCastle) return;
    BaseTriggerEnter(other, false);
}

void EnemyHarpy::EnemyDie(engine::Vector2 direction) {
    if (IsDead()) return;
    // DoAttack tests for death only at the start of a cycle, so the routines are stopped before
    // the base death runs.
    StopEnemyRoutines();
    Enemy::EnemyDie(direction);
}

void EnemyHarpy::ResetFromPool() {
    _reachToAttack = false;
    Enemy::ResetFromPool();
}

}  // namespace quorvel::enemies

/*
 * Walks the thorn until its height is within attack range of the castle, then stops the mover and
 * hands over to the Shoot loop. The change of status from Moving to Attack makes that handover
 * happen once per SetEnemy.
 */
#include "enemies/kinds/EnemyThorn.h"

#include <cmath>

#include "battle/GamePlayController.h"
#include "enemies/base/MoveObject.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleBurst.h"
#include "shell/SoundManager.h"

namespace quorvel::enemies {

void EnemyThorn::SetEnemy(const data::EnemyModel& model) {
    // A reused thorn may still have its old loop running, which would shoot alongside the new one.
    shootEnumerator_.Stop();
    Enemy::SetEnemy(model);
    // Taken once here; Update measures against this copy.
    _castle = _gamePlayController ? _gamePlayController->castle : CastlePosition();
    enemyStatus = EnemyStatus::Moving;
}

void EnemyThorn::Update() {
    Enemy::Update();
    if (enemyStatus != EnemyStatus::Moving || !_gamePlayController) return;
    // Only height counts. With the castle at y -6 and a range of 4, a thorn coming down stops at
    // about -2.
    if (std::fabs(transform().position().y - _castle.y) > curEnemy.atkRange) return;
    enemyStatus = EnemyStatus::Attack;
    if (_moveObj) _moveObj->SetEnabled(false);
    shootEnumerator_.Stop();
    shootEnumerator_ = StartCoroutine(Shoot());
    if (footDust) {
        footDust->gameObject()->SetActive(true);
        footDust->repeatInterval = 30;
    }
}

engine::Routine EnemyThorn::Shoot() {
    while (blood > 0) {
        const float interval = AttackInterval();
        if (isStun || !BattleInPlay()) {
            // A stunned thorn looks again only after a full interval.
            co_await engine::WaitSeconds(interval);
            continue;
        }
        EnemyAttack();
        // A 1.1 s clip gives a wind-up of 1 s; with an interval of 3 s the wait at the end is 2 s,
        // so shots stay 3 s apart.
        const float windUp = ClipDuration(attack) / 1.1f;
        co_await engine::WaitSeconds(windUp);
        // Death during the wind-up drops the shot.
        if (blood >= 0 && !IsDead()) {
            const engine::Vector3 muzzle =
                thornBulletPos ? thornBulletPos->transform().position() : transform().position();
            if (ShootAtCastle(thornBulletPrefab, muzzle, {0, -1, 0}, curEnemy.damage))
                shell::SoundManager::GetInstance()->PlaySoundAtPoint(shell::SoundManager::Thorn_Attack, &transform(),
                                                                     1);
        }
        if (interval - windUp > 0)
            co_await engine::WaitSeconds(interval - windUp);
        else
            co_await engine::NextFrame();
    }
}

}  // namespace quorvel::enemies

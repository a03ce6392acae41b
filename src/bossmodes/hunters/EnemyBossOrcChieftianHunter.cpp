/*
 * Runs the chieftain's special moves on top of the shared hunter boss. FixedUpdate counts down two
 * timers, then starts one of two coroutines: the war cry the first time after SetEnemy, the axe
 * throw afterwards. Both set the Attack status while their clip plays, which keeps FixedUpdate
 * from starting another move, and an undisturbed run hands control back through EnemyMove. The war
 * cry writes its speed bonus into the EnemyBulf singleton, so raisedSpeed_ remembers that this
 * boss still has to take it back.
 */
#include "bossmodes/hunters/EnemyBossOrcChieftianHunter.h"

#include "battle/BattleNames.h"
#include "battle/EnemyBulf.h"
#include "enemies/base/MoveObject.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleBurst.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::bossmodes {

void EnemyBossOrcChieftianHunter::SetEnemy(const data::EnemyModel& model) {
    // A bonus left from an earlier use of this object is taken back first, so it can't carry over
    // into the new set-up.
    WithdrawSpeedBonus();
    EnemyBossHunter::SetEnemy(model);
    attachEnumerator_.Stop();
    _useBuff = false;
}

void EnemyBossOrcChieftianHunter::Burst(engine::GameObject* vfx) {
    if (!vfx) return;
    vfx->SetActive(true);
    if (auto* p = vfx->GetComponent<engine::ParticleBurst>()) p->Play();
}

void EnemyBossOrcChieftianHunter::EnemyAttack() {
    if (!skeletonAnimation || !skeletonAnimation->valid()) return;
    enemyStatus = EnemyStatus::Attack;
    if (!HasClip(attack)) return;
    Burst(_attackVfx);
    Sound(_attackSound);
    const float interval = AttackInterval(), d = ClipDuration(attack);
    // Speeds the clip up only when it is longer than the attack interval: a 1.2 s clip with a 0.8
    // s interval plays at 1.5, so the strike ends in time. Shorter clips keep normal speed.
    skeletonAnimation->SetTimeScale(d > interval ? d / interval : 1.0f);
    skeletonAnimation->SetAnimation(attack, false);
    if (HasClip(idle)) skeletonAnimation->state().AddAnimation(idle, true);
}

void EnemyBossOrcChieftianHunter::OnTriggerEnter2D(engine::Collider2D* other) { BaseTriggerEnter(other); }

void EnemyBossOrcChieftianHunter::FixedUpdate() {
    if (IsDead()) return;
    const float dt = engine::Time::deltaTime();
    // While this delay runs the skill timer stands still, so the two waits add up rather than
    // overlap.
    if (_delaySkillTime > 0) {
        _delaySkillTime -= dt;
        return;
    }
    if (_skillTimer > 0) {
        _skillTimer -= dt;
        return;
    }
    // A stun or a strike postpones the move without losing it: the timer has already run out, so
    // the move starts on the first step that is free.
    if (isStun || enemyStatus == EnemyStatus::Attack) return;
    if (enemyStatus == EnemyStatus::Moving && _moveObj) {
        _moveObj->isMove = false;
        _moveObj->SetEnabled(false);
    }
    if (!_useBuff)
        StartCoroutine(BuffCoroutine());
    else
        StartCoroutine(RangeAttackCoroutine());
    // Counted from the start of the move, so the length of the clip is part of the 5 seconds.
    _skillTimer = 5;
}

engine::Routine EnemyBossOrcChieftianHunter::BuffCoroutine() {
    _useBuff = true;
    PlayOnce(_buffAnim);
    enemyStatus = EnemyStatus::Attack;
    Sound(powerSound);
    // The effect falls in the middle of the clip. With a 2 s clip the bonus starts at 1 s, the
    // boss walks on at 2 s and the bonus ends at 5 s.
    co_await engine::WaitSeconds(ClipDuration(_buffAnim) / 2);
    if (Interrupted()) co_return;
    Burst(_buffVfx);
    battle::EnemyBulf::GetInstance()->speedBulf = 100;
    raisedSpeed_ = true;
    co_await engine::WaitSeconds(ClipDuration(_buffAnim) / 2);
    // A war cry broken off takes its speed bonus back at once.
    if (Interrupted()) {
        WithdrawSpeedBonus();
        co_return;
    }
    EnemyMove();
    co_await engine::WaitSeconds(3);
    // The bonus ends here without asking Interrupted(), so a stun during the 3 seconds can't
    // prolong it.
    battle::EnemyBulf::GetInstance()->ResetBulf();
    raisedSpeed_ = false;
}

engine::Routine EnemyBossOrcChieftianHunter::RangeAttackCoroutine() {
    PlayOnce(_rangeAttackAnim);
    enemyStatus = EnemyStatus::Attack;
    Sound(powerSound);
    co_await engine::WaitSeconds(ClipDuration(_rangeAttackAnim) / 2);
    if (Interrupted()) co_return;
    const engine::Vector3 c =
        _ProjectileSpawnPoint ? _ProjectileSpawnPoint->transform().position() : transform().position();
    // One axe starts 1.6 units to each side of the spawn point and flies straight down. Each
    // carries one and a half times the boss's damage: 200 becomes 300.
    for (float dx : {1.6f, -1.6f}) {
        Throw(_axeProjectilePrefab, {c.x + dx, c.y, c.z}, {0, -1, 0}, curEnemy.damage * 1.5f);
        Sound(_throwingSound);
    }
    co_await engine::WaitSeconds(ClipDuration(_rangeAttackAnim) / 2);
    if (!Interrupted()) EnemyMove();
}

void EnemyBossOrcChieftianHunter::WithdrawSpeedBonus() {
    // Only a bonus this boss raised is cleared, so a second call does nothing and leaves the
    // shared value alone.
    if (!raisedSpeed_) return;
    raisedSpeed_ = false;
    battle::EnemyBulf::GetInstance()->speedBulf = 0;
}

void EnemyBossOrcChieftianHunter::EnemyDie(engine::Vector2 direction) {
    if (IsDead()) return;
    // Withdrawn before the base handles the death, so the end of the bonus does not depend on the
    // war cry coroutine running on.
    WithdrawSpeedBonus();
    EnemyBossHunter::EnemyDie(direction);
}

}  // namespace quorvel::bossmodes

#include "enemies/bosses/EnemyBossOrcChieftian.h"

#include <algorithm>

#include "battle/BattleNames.h"
#include "battle/EnemyBulf.h"
#include "enemies/base/MoveObject.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleBurst.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "shell/SoundManager.h"

namespace quorvel::enemies {

void EnemyBossOrcChieftian::SetEnemy(const data::EnemyModel& model) {
    WithdrawSpeedBonus();
    Enemy::SetEnemy(model);
    _useBuff = false;
}

void EnemyBossOrcChieftian::Play(const std::string& sound) {
    if (!sound.empty()) shell::SoundManager::GetInstance()->PlaySoundAtPoint(sound, &transform(), 1);
}

void EnemyBossOrcChieftian::Burst(engine::GameObject* vfx) {
    if (!vfx) return;
    vfx->SetActive(true);
    if (auto* p = vfx->GetComponent<engine::ParticleBurst>()) p->Play();
}

void EnemyBossOrcChieftian::EnemyAttack() {
    if (!skeletonAnimation || !skeletonAnimation->valid()) return;
    enemyStatus = EnemyStatus::Attack;
    if (!HasClip(attack)) return;
    Burst(_attackVfx);
    Play(_attackSound);
    const float interval = AttackInterval(), d = ClipDuration(attack);
    skeletonAnimation->SetTimeScale(d > interval ? d / interval : 1.0f);
    skeletonAnimation->SetAnimation(attack, false);
    if (HasClip(idle)) skeletonAnimation->state().AddAnimation(idle, true);
}

void EnemyBossOrcChieftian::FixedUpdate() {
    if (IsDead()) return;
    const int64_t dt = engine::Time::deltaTicks();
    if (delayLeft_ < 0) delayLeft_ = engine::Time::DurationTicks(_delaySkillTime);
    if (delayLeft_ > 0) {
        delayLeft_ = std::max<int64_t>(0, delayLeft_ - dt);
        _delaySkillTime = static_cast<float>(engine::Time::ToSeconds(delayLeft_));
        return;
    }
    if (skillLeft_ > 0) {
        skillLeft_ = std::max<int64_t>(0, skillLeft_ - dt);
        _skillTimer = static_cast<float>(engine::Time::ToSeconds(skillLeft_));
        return;
    }
    if (isStun || enemyStatus == EnemyStatus::Attack) return;
    if (enemyStatus == EnemyStatus::Moving && _moveObj) {
        _moveObj->isMove = false;
        _moveObj->SetEnabled(false);
    }
    if (!_useBuff)
        StartCoroutine(BuffCoroutine());
    else
        StartCoroutine(RangeAttackCoroutine());
    _skillTimer = 5;
    skillLeft_ = engine::Time::DurationTicks(_skillTimer);
}

engine::Routine EnemyBossOrcChieftian::BuffCoroutine() {
    _useBuff = true;
    PlayOnce(_buffAnim);
    enemyStatus = EnemyStatus::Attack;
    Play(powerSound);
    co_await engine::WaitSeconds(ClipDuration(_buffAnim) / 2);
    if (Interrupted()) co_return;
    Burst(_buffVfx);
    battle::EnemyBulf::GetInstance()->speedBulf = 100;
    raisedSpeed_ = true;
    co_await engine::WaitSeconds(ClipDuration(_buffAnim) / 2);
    if (Interrupted()) co_return;
    EnemyMove();
    co_await engine::WaitSeconds(3);
    battle::EnemyBulf::GetInstance()->ResetBulf();
    raisedSpeed_ = false;
}

engine::Routine EnemyBossOrcChieftian::RangeAttackCoroutine() {
    PlayOnce(_rangeAttackAnim);
    enemyStatus = EnemyStatus::Attack;
    Play(powerSound);
    co_await engine::WaitSeconds(ClipDuration(_rangeAttackAnim) / 2);
    if (Interrupted()) co_return;
    const engine::Vector3 c =
        _ProjectileSpawnPoint ? _ProjectileSpawnPoint->transform().position() : transform().position();
    for (float dx : {1.6f, -1.6f}) {
        ShootAtCastle(_axeProjectilePrefab, {c.x + dx, c.y, c.z}, {0, -1, 0}, curEnemy.damage * 1.5f);
        Play(_throwingSound);
    }
    co_await engine::WaitSeconds(ClipDuration(_rangeAttackAnim) / 2);
    if (!Interrupted()) EnemyMove();
}

void EnemyBossOrcChieftian::WithdrawSpeedBonus() {
    if (!raisedSpeed_) return;
    raisedSpeed_ = false;
    battle::EnemyBulf::GetInstance()->speedBulf = 0;
}

void EnemyBossOrcChieftian::EnemyDie(engine::Vector2 direction) {
    if (IsDead()) return;
    // The speed it raised goes with it.
    WithdrawSpeedBonus();
    Enemy::EnemyDie(direction);
}

}  // namespace quorvel::enemies

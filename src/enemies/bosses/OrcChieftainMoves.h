#pragma once
// The orc chieftain's moves, on whichever enemy carries them (the campaign's
// chieftain and the boss hunt's): it walks and strikes the castle like an
// ordinary enemy. `_delaySkillTime` into its life it begins a special move
// every 5 s while it walks: first a war cry that doubles every enemy's speed
// for 3 s, afterwards always a throw of two axes. A war cry broken off (a
// stun) takes its speed bonus back at once, and so does the chieftain's end.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/EnemyBulf.h"
#include "enemies/base/Enemy.h"
#include "enemies/base/MoveObject.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/ParticleBurst.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::enemies {

template <class Body>
class OrcChieftainMoves : public Body {
public:
    std::string _rangeAttackAnim = "throw";
    std::string _buffAnim = "war_cry";
    engine::GameObject* _attackVfx = nullptr;
    engine::GameObject* _buffVfx = nullptr;
    std::string _attackSound, _throwingSound, powerSound;
    std::string _axeProjectilePrefab;
    engine::GameObject* _ProjectileSpawnPoint = nullptr;
    float _delaySkillTime = 14;
    float _skillTimer = 0;
    bool _useBuff = false;

    void SetEnemy(const data::EnemyModel& model) override {
        WithdrawSpeedBonus();
        Body::SetEnemy(model);
        _useBuff = false;
    }
    using Enemy::SetEnemy;

    void EnemyAttack() override {
        auto* skeleton = this->skeletonAnimation;
        if (!skeleton || !skeleton->valid()) return;
        this->enemyStatus = Enemy::EnemyStatus::Attack;
        if (!this->HasClip(this->attack)) return;
        Burst(_attackVfx);
        Voice(_attackSound);
        const float interval = this->AttackInterval(), d = this->ClipDuration(this->attack);
        skeleton->SetTimeScale(d > interval ? d / interval : 1.0f);
        skeleton->SetAnimation(this->attack, false);
        if (this->HasClip(this->idle)) skeleton->state().AddAnimation(this->idle, true);
    }

    void EnemyDie(engine::Vector2 direction) override {
        if (this->IsDead()) return;
        // The speed it raised goes with it.
        WithdrawSpeedBonus();
        Body::EnemyDie(direction);
    }

    // Whether this chieftain's war cry holds the battle-wide speed bonus now.
    bool HoldsSpeedBonus() const { return raisedSpeed_; }

protected:
    // Plays one of its sounds (an empty name plays nothing).
    virtual void Voice(const std::string& sound) = 0;

    void FixedUpdate() override {
        if (this->IsDead()) return;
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
        if (this->isStun || this->enemyStatus == Enemy::EnemyStatus::Attack) return;
        if (this->enemyStatus == Enemy::EnemyStatus::Moving && this->_moveObj) {
            this->_moveObj->isMove = false;
            this->_moveObj->SetEnabled(false);
        }
        if (!_useBuff)
            this->StartCoroutine(BuffCoroutine());
        else
            this->StartCoroutine(RangeAttackCoroutine());
        _skillTimer = 5;
        skillLeft_ = engine::Time::DurationTicks(_skillTimer);
    }

private:
    engine::Routine BuffCoroutine() {
        _useBuff = true;
        this->PlayOnce(_buffAnim);
        this->enemyStatus = Enemy::EnemyStatus::Attack;
        Voice(powerSound);
        co_await engine::WaitSeconds(this->ClipDuration(_buffAnim) / 2);
        if (Interrupted()) co_return;
        Burst(_buffVfx);
        battle::EnemyBulf::GetInstance()->speedBulf = 100;
        raisedSpeed_ = true;
        co_await engine::WaitSeconds(this->ClipDuration(_buffAnim) / 2);
        if (Interrupted()) {
            WithdrawSpeedBonus();
            co_return;
        }
        this->EnemyMove();
        co_await engine::WaitSeconds(3);
        battle::EnemyBulf::GetInstance()->ResetBulf();
        raisedSpeed_ = false;
    }

    engine::Routine RangeAttackCoroutine() {
        this->PlayOnce(_rangeAttackAnim);
        this->enemyStatus = Enemy::EnemyStatus::Attack;
        Voice(powerSound);
        co_await engine::WaitSeconds(this->ClipDuration(_rangeAttackAnim) / 2);
        if (Interrupted()) co_return;
        const engine::Vector3 c =
            _ProjectileSpawnPoint ? _ProjectileSpawnPoint->transform().position() : this->transform().position();
        for (float dx : {1.6f, -1.6f}) {
            if (!ShootAtCastle(_axeProjectilePrefab, {c.x + dx, c.y, c.z}, {0, -1, 0}, this->curEnemy.damage * 1.5f))
                engine::Log::Warning("boss: no projectile template '" + _axeProjectilePrefab + "'");
            Voice(_throwingSound);
        }
        co_await engine::WaitSeconds(this->ClipDuration(_rangeAttackAnim) / 2);
        if (!Interrupted()) this->EnemyMove();
    }

    bool Interrupted() const { return this->enemyStatus != Enemy::EnemyStatus::Attack || this->isStun; }

    void WithdrawSpeedBonus() {
        if (!raisedSpeed_) return;
        raisedSpeed_ = false;
        battle::EnemyBulf::GetInstance()->speedBulf = 0;
    }

    static void Burst(engine::GameObject* vfx) {
        if (!vfx) return;
        vfx->SetActive(true);
        if (auto* p = vfx->GetComponent<engine::ParticleBurst>()) p->Play();
    }

    bool raisedSpeed_ = false;
    // The two countdowns in whole ticks of game time (the float fields above
    // show what is left), so a 5 s skill clock lasts 250 steps of 0.02 s and
    // not a step more from the floats' rounding. -1: not read from the field yet.
    int64_t delayLeft_ = -1, skillLeft_ = 0;
};

}  // namespace quorvel::enemies

#pragma once
// The orc chieftain: it walks and strikes the castle; on a skill clock it
// first lets out a war cry that speeds up every enemy, then throws pairs of
// axes at the castle.
#include <cstdint>
#include <string>

#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyBossOrcChieftian : public Enemy {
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

    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;
    void EnemyAttack() override;
    void EnemyDie(engine::Vector2 direction) override;
    // Whether this chieftain's war cry holds the battle-wide speed bonus.
    bool HoldsSpeedBonus() const { return raisedSpeed_; }

protected:
    void FixedUpdate() override;

private:
    engine::Routine BuffCoroutine();
    engine::Routine RangeAttackCoroutine();
    bool Interrupted() const { return enemyStatus != EnemyStatus::Attack || isStun; }
    void WithdrawSpeedBonus();
    void Play(const std::string& sound);
    void Burst(engine::GameObject* vfx);

    bool raisedSpeed_ = false;
    // The two countdowns in whole ticks of game time (the float fields above
    // show what is left), so a 5 s skill clock lasts 250 steps of 0.02 s and
    // not a step more from the floats' rounding. -1: not read from the field yet.
    int64_t delayLeft_ = -1, skillLeft_ = 0;
};

}  // namespace quorvel::enemies

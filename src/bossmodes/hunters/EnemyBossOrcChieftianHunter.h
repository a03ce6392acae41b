#pragma once
// The orc chieftain of the boss-hunter fight: it walks to the castle and
// strikes it like an ordinary enemy. 14 s into its life it begins a special
// move every 5 s while it still walks: first a war cry that doubles every
// enemy's speed for a while, afterwards always a throw of two axes.
#include <string>

#include "bossmodes/hunters/EnemyBossHunter.h"

namespace quorvel::bossmodes {

class EnemyBossOrcChieftianHunter : public EnemyBossHunter {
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
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // Whether its war cry holds the battle-wide speed bonus now.
    bool HoldsSpeedBonus() const { return raisedSpeed_; }

protected:
    void FixedUpdate() override;

private:
    engine::Routine BuffCoroutine();
    engine::Routine RangeAttackCoroutine();
    bool Interrupted() const { return enemyStatus != EnemyStatus::Attack || isStun; }
    void WithdrawSpeedBonus();
    void Burst(engine::GameObject* vfx);
    bool raisedSpeed_ = false;
};

}  // namespace quorvel::bossmodes

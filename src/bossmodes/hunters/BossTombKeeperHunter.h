#pragma once
// The tomb keeper of the boss-hunter fight. It walks at the castle but never
// strikes it by touch: every 10 s it leaps onto the castle, strikes twice and
// leaps back to a random spot. Every 20 s it uses one of three skills in turn:
// two weaker copies of itself, a clutch of sand eggs (once a life), a volley
// of three shots. Its copies leap at the castle on their own timers but use no
// skills; they take no burn or poison and never drive the boss's panel.
#include <string>

#include "bossmodes/hunters/EnemyBossHunter.h"

namespace quorvel::bossmodes {

class BossTombKeeperHunter : public EnemyBossHunter {
public:
    engine::GameObject* bulletPos = nullptr;
    std::string bulletPrefab;
    float counterTimeSkills = 20;
    float timeDelay2Attacks = 10;
    std::string sandEnemyPrefabs;
    std::string sandEggPrefab;
    engine::GameObject* sandEggs = nullptr;
    // The template its copies are made from (its own).
    std::string selfTemplate;
    std::string jumpUpAnim = "jump_up", jumpDownAnim = "jump_down";
    bool isUsedSkill = false;
    bool isAtackNormal = false;
    bool isUsedSkill2 = false;
    bool isClone = false;
    float delayTime = 5;

    void OnBecameVisible() override;
    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;
    void EnemyMove() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    bool TakesDamageOverTime() const override { return !isClone; }
    bool IsBossClone() const override { return isClone; }

private:
    engine::Routine AttachNormal();
    engine::Routine BossUsedSkill();
    engine::Routine BossUsedSkill1();
    engine::Routine BossUsedSkill2();
    engine::Routine BossUsedSkill3();
    void SetAirborne(bool airborne);
};

}  // namespace quorvel::bossmodes

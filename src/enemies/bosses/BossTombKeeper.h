#pragma once
// The tomb keeper: it walks down and, now and then, leaps onto the castle,
// strikes it twice and leaps back onto the field. In turn it splits off two
// weaker copies of itself, lays a clutch of sand eggs (once a life) and fires
// a triple shot.
#include <string>

#include "enemies/bosses/BossPattern.h"

namespace quorvel::enemies {

class BossTombKeeper : public BossPattern {
public:
    float counterTimeSkills = 20;
    float timeDelay2Attacks = 10;
    float delayTime = 5;
    engine::GameObject* bulletPos = nullptr;
    std::string bulletPrefab;
    std::string sandEggPrefab;
    engine::GameObject* sandEggs = nullptr;
    std::string sandEnemyPrefabs;
    // The template the copies are made from (the boss's own).
    std::string selfTemplate;
    std::string jumpUpAnim = "jump_up", jumpDownAnim = "jump_down";
    bool isUsedSkill = false;
    bool isAtackNormal = false;
    bool isUsedSkill2 = false;
    bool isClone = false;

    void OnBecameVisible() override;
    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;
    void EnemyMove() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine AttachNormal();
    engine::Routine BossUsedSkill();
    engine::Routine BossUsedSkill1();
    engine::Routine BossUsedSkill2();
    engine::Routine BossUsedSkill3();
    void PlaceAt(engine::Vector3 p);
    void SetAirborne(bool airborne);
};

}  // namespace quorvel::enemies

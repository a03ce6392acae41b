#pragma once
// The stone golem: it walks down, throws a big stone at the castle every
// few seconds and, after each throw, uses the next of its skills: laser
// eyes, a stun stone and a damage shield.
#include <string>

#include "enemies/bosses/BossPattern.h"
#include "enemies/bosses/GolemMoves.h"

namespace quorvel::enemies {

class BossStoneGolem : public GolemMoves<BossPattern> {
public:
    // The laser's sound (empty for none).
    std::string skill1Audio;

    void OnBecameVisible() override;
    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;
    void EnemyMove() override;
    void EnemyDie(engine::Vector2 direction) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine AttachNormal();
    engine::Routine BossUsedSkill();
    engine::Routine BossUsedSkill1();
    engine::Routine BossUsedSkill2();
    engine::Routine BossUsedSkill3();
};

}  // namespace quorvel::enemies

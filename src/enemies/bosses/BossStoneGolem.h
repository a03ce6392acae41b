#pragma once
// The stone golem: it walks down, throws a big stone at the castle every
// few seconds and, after each throw, uses the next of its skills: laser
// eyes, a stun stone and a damage shield.
#include <array>
#include <string>

#include "enemies/bosses/BossPattern.h"

namespace quorvel::enemies {

class BossGolemSkill;

class BossStoneGolem : public BossPattern {
public:
    float counterTimeSkill = 5;
    float timeDelay2Attack = 10;
    engine::GameObject* curBigStone = nullptr;
    std::array<engine::Vector3, 3> listPosAtackNomalPos{};
    std::string bulletPrefab;
    engine::GameObject* shieldProtectObj = nullptr;
    BossGolemSkill* bossGolemSkill = nullptr;
    // The laser's sound (empty for none).
    std::string skill1Audio;

    void OnBecameVisible() override;
    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;
    void EnemyMove() override;
    void EnemyDie(engine::Vector2 direction) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // Seconds from the start of the stone's path to its release.
    static constexpr float kThrowPathSeconds = 0.6f + 0.4f + 0.05f + 0.34f;

private:
    engine::Routine AttachNormal();
    engine::Routine BossUsedSkill();
    engine::Routine BossUsedSkill1();
    engine::Routine BossUsedSkill2();
    engine::Routine BossUsedSkill3();
    // The stone's path in the hand, then the throw.
    void ThrowStone(float stun);
};

}  // namespace quorvel::enemies

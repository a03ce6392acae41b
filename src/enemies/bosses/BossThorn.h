#pragma once
// The mother thorn: it stands at a boss marker firing fans of thorns, and in
// turn fires a double fan, ties up the main hero and lays a clutch of eggs;
// then it vanishes and comes back at another marker.
#include <string>
#include <vector>

#include "enemies/bosses/BossPattern.h"

namespace quorvel::enemies {

class BossThorn : public BossPattern {
public:
    std::string thornBossSpawnEffect;
    std::vector<engine::Vector2> bossPos;
    int curPos = -1;
    // Throw points (children of the boss; its own position when missing).
    engine::GameObject* thornBulletPos = nullptr;
    engine::GameObject* skill1BulletPosLeft = nullptr;
    engine::GameObject* skill1BulletPosRight = nullptr;
    std::string thornBulletPrefab;
    std::string thornEnemyPrefab;
    // The egg's template, laid from the position of `thornEgg`.
    std::string thornEggPrefab;
    engine::GameObject* thornEgg = nullptr;
    float counterTimeSkill = 10;

    // The seconds the boss stays away after its third skill.
    static constexpr float kVanishSeconds = 4;

    void SetBossPos(const std::vector<engine::Vector2>& positions) override;
    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;
    void EnemyDie(engine::Vector2 direction) override;
    void EnemyHadStun() override;
    void ShowBossAfterInvisible();
    // Moves to another marker than the one it stands on (never the last one).
    void TakeUpMarker();

private:
    engine::Routine AttachNormal();
    engine::Routine BossUsedSkill();
    engine::Routine BossUsedSkill1();
    engine::Routine BossUsedSkill3();
    void StartRoutines();
    void Fan(engine::GameObject* from, float xStep, float xStart);
    void SetHidden(bool hidden);
    engine::Vector3 PointOf(engine::GameObject* marker) const;
};

}  // namespace quorvel::enemies

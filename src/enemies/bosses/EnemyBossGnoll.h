#pragma once
// The gnoll warlord: it walks and strikes like a regular enemy and stops once
// a life to roar.
#include <string>

#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyBossGnoll : public Enemy {
public:
    std::string showPower = "roar";
    std::string powerSound;
    // Shown while it roars (optional).
    engine::GameObject* powerVfx = nullptr;
    // Seconds before the roar, before the random 1 to 6 more.
    float roarDelay = 10;

    void SetEnemy(const data::EnemyModel& model) override;
    using Enemy::SetEnemy;
    bool HasRoared() const { return roared_; }

private:
    engine::Routine ShowBossPower();

    engine::RoutineHandle ShowPowerIEnum;
    bool roared_ = false;
};

}  // namespace quorvel::enemies

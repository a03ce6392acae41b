#pragma once
// The slow fireball of the bosses' fireball rain. It has hit points: the
// heroes' shots can bring it down, and then it bursts among the enemies round
// it, hurting and stunning them. One that reaches the castle hurts the castle.
#include <string>

#include "battle/IBossSkillBullet.h"
#include "enemies/projectiles/StraightProjectile.h"

namespace quorvel::bossmodes {

class BigFireBall : public enemies::StraightProjectile, public battle::IBossSkillBullet {
public:
    static constexpr float kBurstRadius = 3;
    static constexpr float kBurstStun = 2;

    std::string explorePrefabs;
    float damage = 5;
    float stun = 0;
    float blood = 0;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void AttachByHero(data::HeroDataModel& heroData, engine::Vector2 direction, bool isSkill,
                      bool ignoreFallback) override;

private:
    void Spend();
    void Explode();
};

}  // namespace quorvel::bossmodes

#pragma once
// A boss projectile that the heroes can shoot down (tagged "BossSkillBullet"):
// a hero's shot hits it the way it hits an enemy.
#include "data/HeroDataModel.h"
#include "engine/Math.h"

namespace quorvel::battle {

class IBossSkillBullet {
public:
    virtual ~IBossSkillBullet() = default;
    virtual void AttachByHero(data::HeroDataModel& heroData, engine::Vector2 direction, bool isSkill,
                              bool ignoreFallback) = 0;
};

}  // namespace quorvel::battle

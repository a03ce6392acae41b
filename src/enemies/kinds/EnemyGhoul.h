#pragma once
// The ghoul: a kind that may shrug off skill damage (set on its template),
// though skills still slow, stun and push it.
#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyGhoul : public Enemy {
public:
    bool _ignoreSkillDamage = false;

    void AttachByHero(data::HeroDataModel& herodataModel, bool isSkill) override;
    void AttachByHero(data::HeroDataModel& herodataModel, engine::Vector2 direction, bool isSkill,
                      bool ignoreFallback) override;
    using Enemy::AttachByHero;
};

}  // namespace quorvel::enemies

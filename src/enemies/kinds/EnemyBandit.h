#pragma once
// The bandit: hidden from heroes until it comes near the castle or is hit.
#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyBandit : public Enemy {
public:
    float _distanceToVisable = 12;

    void ResetFromPool() override;
    void AttachByHero(data::HeroDataModel& herodataModel, bool isSkill) override;
    void AttachByHero(data::HeroDataModel& herodataModel, engine::Vector2 direction, bool isSkill,
                      bool ignoreFallback) override;
    using Enemy::AttachByHero;
    void TakeDamage(int dmgType, float damage, engine::Vector2 direction,
                    const data::CharacterPassive& characterPassive, const std::string& fromStr) override;
    void MakeVisable();
    void MakeInvisable();

protected:
    void Update() override;
};

}  // namespace quorvel::enemies

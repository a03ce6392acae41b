#pragma once
// The lizard rider: it may dodge a hero hit ("Dodge!").
#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyLizardRider : public Enemy {
public:
    static constexpr const char* kDodge = "Dodge!";
    // The chance to dodge, in percent, for every kind of hit.
    float _dodgePercent = 30;

    void AttachByHero(data::HeroDataModel& herodataModel, bool isSkill) override;
    void AttachByHero(data::HeroDataModel& herodataModel, engine::Vector2 direction, bool isSkill,
                      bool ignoreFallback) override;
    using Enemy::AttachByHero;
    void TakeDamage(int dmgType, float damage, engine::Vector2 direction,
                    const data::CharacterPassive& characterPassive, const std::string& fromStr) override;

private:
    bool Dodged();
};

}  // namespace quorvel::enemies

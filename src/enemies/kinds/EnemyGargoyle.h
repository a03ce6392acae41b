#pragma once
// The gargoyle: once per life, badly hurt, it turns immortal for a while
// ("Undying Rage!") and shrugs off every hit, its dark parts glowing.
#include "enemies/base/Enemy.h"

namespace quorvel::enemies {

class EnemyGargoyle : public Enemy {
public:
    static constexpr const char* kUndyingRage = "Undying Rage!";

    bool _ActiveImortal = false;
    int _ActiveImortalCount = 0;
    float _immortalDuration = 3;

    void ResetFromPool() override;
    void AttachByHero(data::HeroDataModel& herodataModel, bool isSkill) override;
    void AttachByHero(data::HeroDataModel& herodataModel, engine::Vector2 direction, bool isSkill,
                      bool ignoreFallback) override;
    using Enemy::AttachByHero;

private:
    // True when the hit is dropped: immortal now, or turning immortal on it.
    bool Undying(float damage);
    engine::Routine Immortal();
    // The colour its dark parts take (opaque black: its own look).
    void SetDarkGlow(engine::Color color);
};

}  // namespace quorvel::enemies

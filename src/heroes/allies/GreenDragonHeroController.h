#pragma once
// The green dragon: its skill is a fury that buffs it and doubles its size,
// and its shots, while it lasts.
#include "heroes/DataNames.h"
#include "heroes/allies/SupportHeroInGameController.h"

namespace quorvel::heroes {

class GreenDragonHeroController : public SupportHeroInGameController {
public:
    bool isFury = false;

protected:
    void FireShot(enemies::Enemy* enemy) override;
    void DoSkillEffect(bool byTap) override;

private:
    engine::Routine DoSkill();
    engine::Routine ScaleTo(float from, float to, float seconds);
};

}  // namespace quorvel::heroes

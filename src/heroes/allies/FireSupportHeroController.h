#pragma once
// The fire mage: hurls fireballs that widen where they strike; its skill is
// the orb volley.
#include "heroes/DataNames.h"
#include "heroes/allies/SupportHeroInGameController.h"

namespace quorvel::heroes {

class MageSkill2Control;

class FireSupportHeroController : public SupportHeroInGameController {
public:
    MageSkill2Control* skill2Controll = nullptr;

protected:
    bool AcceptsTarget(enemies::Enemy* enemy) override;
    void FireShot(enemies::Enemy* enemy) override;
    void DoSkillEffect(bool byTap) override;
};

}  // namespace quorvel::heroes

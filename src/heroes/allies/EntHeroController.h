#pragma once
// The ent: throws a large rock at its target; its skill is an area the
// player places, or that falls where the target stands.
#include "heroes/DataNames.h"
#include "heroes/allies/SupportHeroInGameController.h"

namespace quorvel::heroes {

class AllieshAOESkillControl;

class EntHeroController : public SupportHeroInGameController {
public:
    AllieshAOESkillControl* aoeSkillcontrol = nullptr;

    void SetAlliesHero(const std::shared_ptr<CharacterModel>& hero, bool showSkill) override;

protected:
    bool AcceptsTarget(enemies::Enemy* enemy) override;
    void FireShot(enemies::Enemy* enemy) override;
    void DoSkillEffect(bool byTap) override;
};

}  // namespace quorvel::heroes

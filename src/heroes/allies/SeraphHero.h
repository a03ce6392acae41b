#pragma once
// The seraph: its skill is the snow storm; a second after it is placed it
// gives the whole team +20 % damage and x1.2 attack rate for the battle.
#include "heroes/DataNames.h"
#include "heroes/allies/SupportHeroInGameController.h"

namespace quorvel::heroes {

class MageSkill3Control;

class SeraphHero : public SupportHeroInGameController {
public:
    MageSkill3Control* skill3Controll = nullptr;

    void SetAlliesHero(const std::shared_ptr<CharacterModel>& hero, bool showSkill) override;
    // The aura's skill, kept for the battle so every receiver can refer to it.
    const std::shared_ptr<SkillModel>& aura() const { return aura_; }

protected:
    void DoSkillEffect(bool byTap) override;

private:
    engine::Routine BulfForAll();
    std::shared_ptr<SkillModel> aura_;
};

}  // namespace quorvel::heroes

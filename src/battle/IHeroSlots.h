#pragma once
// What the castle needs of its hero slots. The heroes implement them on the
// templates named in BattleNames.h.
#include "data/CharacterModel.h"
#include "data/HeroDataModel.h"
#include "data/SkillModel.h"

namespace quorvel::battle {

class IMainHeroSlot {
public:
    virtual ~IMainHeroSlot() = default;
    // Creates the main hero on the slot and gives its first three skills to the
    // skill buttons.
    virtual void SetMainHero(const data::CharacterModel& hero) = 0;
    virtual data::HeroDataModel* GetHeroDataModel() = 0;
    virtual void StunHero(float time) = 0;
    virtual void TiedUpHero(float time) = 0;
    // An ally's passive buff skill.
    virtual void BulfFromAlly(const data::SkillModel& skill) = 0;
    // An ally's active buff skill.
    virtual void SkillBulfActiveFromAllies(const data::SkillModel& skill) = 0;
};

class IAllySlot {
public:
    virtual ~IAllySlot() = default;
    virtual void SetAlliesHero(const data::CharacterModel& hero, int showSkill) = 0;
    virtual bool HasHero() const = 0;
    // The ally's computed stat block; valid after SetAlliesHero.
    virtual data::HeroDataModel* GetHeroDataModel() = 0;
    virtual void StunHero(float time) = 0;
    virtual void BulfFromMainHeroSkill(const data::SkillModel& skill) = 0;
};

}  // namespace quorvel::battle

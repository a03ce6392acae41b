/*
 * Declares a copyable set of combat numbers together with the hero they came from. One of the two
 * fill methods sets the numbers, after which buffs are added to or taken from them in place.
 */
#pragma once
// The stat block a hero's attack, projectile or skill carries to the enemy it
// hits.
#include <memory>

#include "data/HeroData.h"

namespace quorvel::data {

class HeroDataModel {
public:
    float damage{};
    // A rate in a hero's block, but a percentage when the block is applied as a buff.
    float atkRate{};
    float CritRate{};
    float crit{};
    float blood{};
    float slow{}, stun{}, armor{}, atkRange{}, fallBack{}, percentEffect{}, regain{};
    float timeSlow{};
    float bonusDamage{};
    float duration{};
    // Shared, so copies of a block refer to the same hero data.
    std::shared_ptr<HeroData> _heroData;

    void GetHeroData(std::shared_ptr<HeroData> hero);
    void GetDataFromSkill(const SkillModel& skill, std::shared_ptr<CharacterModel> hero);
    void AdditionFromOther(const HeroDataModel& other);
    void ReduceFromOther(const HeroDataModel& other);
    void AddBulfFromSkill(const SkillModel& skillBulf);
    void RemoveBulfSkillActive(const SkillModel& skillBulf);

    std::shared_ptr<HeroData> GetHeroData() const { return _heroData; }
    SkillKind GetSkillKind(int index) const;
    std::shared_ptr<CharacterPassive> GetPassive() const;

private:
    HeroDataModel BlockFromSkill(const SkillModel& skill) const;
};

}  // namespace quorvel::data

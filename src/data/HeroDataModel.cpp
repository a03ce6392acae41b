/*
 * Fills a stat block either from a hero's computed stats or from one skill, and combines such
 * blocks. Adding or removing a buff first builds a temporary block from the skill with
 * BlockFromSkill, then applies it to this one. The numbers are snapshots: later changes to the
 * hero reach them only through another fill.
 */
#include "data/HeroDataModel.h"

namespace quorvel::data {

// A null hero is stored, but the numbers keep their previous values.
void HeroDataModel::GetHeroData(std::shared_ptr<HeroData> hero) {
    _heroData = std::move(hero);
    if (!_heroData) return;
    damage = _heroData->GetHeroDamage();
    atkRate = _heroData->GetHeroAtkRate();
    crit = _heroData->GetHeroCrit();
    CritRate = _heroData->GetHeroCritRate();
    blood = _heroData->GetHeroBlood();
    slow = _heroData->GetHeroslow();
    stun = _heroData->GetHeroStun();
    armor = _heroData->GetHeroArmor();
    atkRange = _heroData->GetHeroAtkRange();
    fallBack = _heroData->GetHeroFallback();
    percentEffect = _heroData->GetHeroPercentEffect();
    regain = _heroData->GetHeroRegain();
    timeSlow = _heroData->GetHeroTimeSlow();
}

// The hero is used only when none is bound yet. Without one, d is 0 and so is the damage.
void HeroDataModel::GetDataFromSkill(const SkillModel& skill, std::shared_ptr<CharacterModel> hero) {
    if (hero && !_heroData) {
        _heroData = std::make_shared<HeroData>();
        _heroData->SetHeroModel(std::move(hero));
    }
    const float a = static_cast<float>(skill.level - 1);
    const float d = _heroData ? _heroData->GetHeroDamage() : 0.0f;
    // With hero damage 200, skill level 3, base 150 and growth 10, a is 2 and the result is 200 x
    // 170 / 100 = 340.
    damage = d * (skill.damagePercentIncrease + skill.lvUpDamage * a) / 100.0f;
    if (skill.inreaseDamage > 0.0f) damage += d * (skill.inreaseDamage + skill.lvUpInCreaseDamage * a) / 100.0f;
    crit = skill.crit + skill.lvUpCrit * a;
    slow = skill.slow + skill.lvUpSlow * a;
    stun = skill.stun + skill.lvUpStun * a;
    fallBack = skill.fallBack + skill.lvUpFallBack * a;
    atkRate = skill.atkRate + skill.lvUpAtkRate * a;
    // A positive atkRatePercent replaces the levelled rate instead of adding to it.
    if (skill.atkRatePercent > 0.0f) atkRate = skill.atkRatePercent;
    percentEffect = 100.0f;
    atkRange = skill.atkRange + skill.lvUpAtkRange * a;
    duration = skill.duaration + skill.lvUpDuaration * a;
    timeSlow = duration;
}

void HeroDataModel::AdditionFromOther(const HeroDataModel& other) {
    damage += other.damage;
    // The other block's rate is read as a percentage: 2.0 with 50 becomes 3.0. The remaining
    // fields listed here are plain sums.
    atkRate *= (1.0f + other.atkRate / 100.0f);
    crit += other.crit;
    blood += other.blood;
    slow += other.slow;
    stun += other.stun;
    armor += other.armor;
    atkRange += other.atkRange;
    fallBack += other.fallBack;
    regain += other.regain;
    timeSlow += other.timeSlow;
}

void HeroDataModel::ReduceFromOther(const HeroDataModel& other) {
    damage -= other.damage;
    // Divides by the factor that AdditionFromOther multiplies by, so 3.0 with 50 returns to 2.0.
    atkRate /= (1.0f + other.atkRate / 100.0f);
    crit -= other.crit;
    blood -= other.blood;
    slow -= other.slow;
    stun -= other.stun;
    armor -= other.armor;
    atkRange -= other.atkRange;
    fallBack -= other.fallBack;
    regain -= other.regain;
    timeSlow -= other.timeSlow;
}

// The new block makes its own HeroData, so this one's item list is not rebuilt. Damage derives
// from the hero's stats rather than this block's current damage, so stacked buffs do not compound.
HeroDataModel HeroDataModel::BlockFromSkill(const SkillModel& skill) const {
    HeroDataModel block;
    block.GetDataFromSkill(skill, _heroData ? _heroData->curHero : nullptr);
    return block;
}

void HeroDataModel::AddBulfFromSkill(const SkillModel& skillBulf) { AdditionFromOther(BlockFromSkill(skillBulf)); }

// The block is recomputed, not remembered, so it matches what was added only while skill and hero
// stats are unchanged.
void HeroDataModel::RemoveBulfSkillActive(const SkillModel& skillBulf) { ReduceFromOther(BlockFromSkill(skillBulf)); }

SkillKind HeroDataModel::GetSkillKind(int index) const {
    auto skill = _heroData ? _heroData->GetHeroSkill(index) : nullptr;
    // A missing hero or skill counts as Active.
    return skill ? skill->Kind : SkillKind::Active;
}

std::shared_ptr<CharacterPassive> HeroDataModel::GetPassive() const {
    return _heroData ? _heroData->GetPassive() : nullptr;
}

}  // namespace quorvel::data

/*
 * Works out a skill's values at its current level from a base value and a growth per level. Each
 * getter asks Steps for the number of levels above the first, multiplies the growth by it and
 * applies the result to the base. Steps may correct the shared level field on the way, so the
 * order of the getters does not matter.
 */
#include "data/SkillModel.h"

namespace quorvel::data {

// Level 1 gives 0, so the base value comes out unchanged; level 5 gives 4. The corrected level is
// written back, which is why the getters are not const.
float SkillModel::Steps() {
    if (level <= 0) level = 1;
    return static_cast<float>(level - 1);
}

// A base of 120 with a growth of 10 gives 120 + 10 * 2 = 140 at level 3.
float SkillModel::GetSkillDamage() {
    const float a = Steps();
    return damagePercentIncrease + lvUpDamage * a;
}
float SkillModel::GetSkillRange() {
    const float a = Steps();
    return atkRange + lvUpAtkRange * a;
}
float SkillModel::GetSkillCrit() {
    const float a = Steps();
    return crit + lvUpCrit * a;
}
// The growth is subtracted, so a positive one shortens the cooldown: 10 with 0.5 per level gives 8
// at level 5.
float SkillModel::GetSkillCoolDown() {
    const float a = Steps();
    return coolDown - lvUpCoolDown * a;
}
float SkillModel::GetSkillSlow() {
    const float a = Steps();
    return slow + lvUpSlow * a;
}
float SkillModel::GetSkillStun() {
    const float a = Steps();
    return stun + lvUpStun * a;
}
float SkillModel::GetSkillRepel() {
    const float a = Steps();
    return fallBack + lvUpFallBack * a;
}
float SkillModel::GetSkillDuration() {
    const float a = Steps();
    return duaration - lvUpDuaration * a;
}
float SkillModel::GetSkillDpsDamage() {
    const float a = Steps();
    return dpsDamage + lvUpDpsDamage * a;
}
float SkillModel::GetSkillDamageBulf() {
    const float a = Steps();
    return inreaseDamage + lvUpInCreaseDamage * a;
}
float SkillModel::GetSkillRateBulf() {
    const float a = Steps();
    return atkRate + lvUpAtkRate * a;
}
float SkillModel::GetSkillArmorBulf() {
    const float a = Steps();
    return armorBulf + lvUpArmorBulf * a;
}
float SkillModel::GetSkillBloodBulf() {
    const float a = Steps();
    return bloodBulf + lvUpBloodBulf * a;
}
float SkillModel::GetSkillRegainBulf() {
    const float a = Steps();
    return regainBulf + lvUpRegainBulf * a;
}
float SkillModel::GetSkillRegainBulfPecent() {
    const float a = Steps();
    return regainBulfPercent + lvUpRegainBulfPecent * a;
}
float SkillModel::GetSkillCritBulf() {
    const float a = Steps();
    return critBuf + lvUpCritBuf * a;
}
float SkillModel::GetBonusDamageKill() {
    const float a = Steps();
    return bonusDamageKill + bonusDamageKillUpgrade * a;
}
float SkillModel::GetCastleRegainBuff() {
    const float a = Steps();
    return castleRegainBuff + castleRegainBuffUpgrade * a;
}

}  // namespace quorvel::data

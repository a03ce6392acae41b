/*
 * Holds a skill's definition, mapped to and from JSON, together with the queries that scale it to
 * the current level. Base values and their growths sit in separate fields, and a query joins one
 * of each. The public fields give the unscaled values, so code that wants the effect at the
 * current level has to go through the queries.
 */
#pragma once
// A skill definition with its growth per skill level.
#include <string>

#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class SkillModel {
public:
    std::string name;
    std::string description;
    int skillID{};
    // Input to the queries, and also changed by them: asking a skill at level 0 for its damage
    // leaves it at level 1, and the field is part of the JSON list.
    int level{};
    int maxLevel{};
    int goldUpgrade{};
    int gemUpgrade{};
    // Base values, which apply as they stand at level 1. manaUsed and timeProgress have no query
    // in this class.
    float damagePercentIncrease{}, atkRange{}, crit{}, coolDown{}, manaUsed{}, slow{}, stun{}, fallBack{}, duaration{},
        dpsDamage{}, timeProgress{}, inreaseDamage{}, atkRate{}, armorBulf{}, bloodBulf{}, regainBulf{},
        regainBulfPercent{}, critBuf{};
    // Growth for each level above the first. The names don't always match their base: lvUpCritBuf
    // belongs to critBuf, while lvUpCrit further down belongs to crit.
    float lvUpInCreaseDamage{}, lvUpCoolDown{}, lvUpArmorBulf{}, lvUpBloodBulf{}, lvUpRegainBulf{},
        lvUpRegainBulfPecent{}, lvUpCritBuf{};
    float atkRatePercent{};
    // More growth values; lvUpDamage belongs to damagePercentIncrease. No query reads
    // lvUpCritRate, lvUpTimeReload or lvUpManaUsed.
    float lvUpDamage{}, lvUpAtkRange{}, lvUpAtkRate{}, lvUpCritRate{}, lvUpCrit{}, lvUpTimeReload{}, lvUpManaUsed{},
        lvUpSlow{}, lvUpStun{}, lvUpFallBack{}, lvUpDpsDamage{}, lvUpDuaration{};
    std::string iconItem;
    std::string spritePath;
    std::string prefabPath;
    SkillKind Kind{SkillKind::Active};
    SkillType skillTypes{SkillType::Line};
    DamageType damageType{DamageType::Physic};
    SkillTarget targetType{SkillTarget::Enemy};
    int characterLevel{};
    int characterEvolution{};
    // Each Upgrade field is the growth per level of the field named before it.
    float bonusDamageKill{}, bonusDamageKillUpgrade{}, castleRegainBuff{}, castleRegainBuffUpgrade{};
    int maxStack{};

    // Each query first raises a level of 0 or less to 1 (and keeps it).
    float GetSkillDamage();
    float GetSkillRange();
    float GetSkillCrit();
    float GetSkillCoolDown();
    float GetSkillSlow();
    float GetSkillStun();
    // Built from fallBack and lvUpFallBack.
    float GetSkillRepel();
    float GetSkillDuration();
    float GetSkillDpsDamage();
    // Built from inreaseDamage and lvUpInCreaseDamage, apart from the skill's own damage in
    // GetSkillDamage.
    float GetSkillDamageBulf();
    float GetSkillRateBulf();
    float GetSkillArmorBulf();
    float GetSkillBloodBulf();
    float GetSkillRegainBulf();
    float GetSkillRegainBulfPecent();
    float GetSkillCritBulf();
    float GetBonusDamageKill();
    float GetCastleRegainBuff();

private:
    // Levels above the first, as a float ready to multiply. The correction of level happens here.
    float Steps();
};

}  // namespace quorvel::data

// Lists every data member of the class. A new field has to be added here to take part in the JSON
// mapping, and a renamed one changed here as well.
QUORVEL_JSON_FIELDS(
    quorvel::data::SkillModel,
    QJF(name) QJF(description) QJF(skillID) QJF(level) QJF(maxLevel) QJF(goldUpgrade) QJF(gemUpgrade)
        QJF(damagePercentIncrease) QJF(atkRange) QJF(crit) QJF(coolDown) QJF(manaUsed) QJF(slow) QJF(stun) QJF(fallBack)
            QJF(duaration) QJF(dpsDamage) QJF(timeProgress) QJF(inreaseDamage) QJF(atkRate) QJF(armorBulf)
                QJF(bloodBulf) QJF(regainBulf) QJF(regainBulfPercent) QJF(critBuf) QJF(lvUpInCreaseDamage)
                    QJF(lvUpCoolDown) QJF(lvUpArmorBulf) QJF(lvUpBloodBulf) QJF(lvUpRegainBulf)
                        QJF(lvUpRegainBulfPecent) QJF(lvUpCritBuf) QJF(atkRatePercent) QJF(lvUpDamage) QJF(lvUpAtkRange)
                            QJF(lvUpAtkRate) QJF(lvUpCritRate) QJF(lvUpCrit) QJF(lvUpTimeReload) QJF(lvUpManaUsed)
                                QJF(lvUpSlow) QJF(lvUpStun) QJF(lvUpFallBack) QJF(lvUpDpsDamage) QJF(lvUpDuaration)
                                    QJF(iconItem) QJF(spritePath) QJF(prefabPath) QJF(Kind) QJF(skillTypes)
                                        QJF(damageType) QJF(targetType) QJF(characterLevel) QJF(characterEvolution)
                                            QJF(bonusDamageKill) QJF(bonusDamageKillUpgrade) QJF(castleRegainBuff)
                                                QJF(castleRegainBuffUpgrade) QJF(maxStack))

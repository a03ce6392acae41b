/*
 * Holds an enemy's stats, upgrade lists and flags as plain public data, together with the JSON
 * field mappings for a single enemy and for a list of enemies.
 */
#pragma once
// An enemy kind's definition and stats.
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterModel.h"
#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class EnemyModel {
public:
    std::string name;
    std::string description;
    int charID{};
    int level{};
    int evolutionLevel{};
    float speed{}, extraHighSpeed{}, damage{}, atkRate{}, crit{}, blood{}, slow{}, stun{}, armor{}, atkRange{},
        fallBack{}, percentEffect{}, regain{};
    std::string spritePath;
    EnemyType enemyType{EnemyType::Knight};
    DamageType damageType{DamageType::Physic};
    bool isSelect{};
    int coinRefund{}, minCoinRefund{}, maxcoinRefund{};
    float trueBlood{};
    // Starts at 1, as moneyZoneValue and replayValue do, while the other numbers here start at 0.
    float enemyZoneValue{1.0f};
    float trueDamage{};
    float moneyZoneValue{1.0f};
    float replayValue{1.0f};
    std::vector<EvolutionLevel> evolutionList;
    std::vector<LevelUpCharacter> levelUpList;
    std::vector<SkillModel> skillList;

    // Every member except replayValue, which keeps this copy's own value; the
    // three lists are copies of `other`'s.
    void CopyByOther(const EnemyModel& other);
};

class ListEnemy {
public:
    // Copying this list copies only the pointers, so both lists then refer to the same enemies;
    // CopyByOther is the way to fill a separate one.
    std::vector<std::shared_ptr<EnemyModel>> listEnemy;
};

}  // namespace quorvel::data

// A member added to the class needs an entry here to be part of the mapping, whereas CopyByOther
// picks it up through its whole-object assignment.
QUORVEL_JSON_FIELDS(quorvel::data::EnemyModel,
                    QJF(name) QJF(description) QJF(charID) QJF(level) QJF(evolutionLevel) QJF(speed) QJF(extraHighSpeed)
                        QJF(damage) QJF(atkRate) QJF(crit) QJF(blood) QJF(slow) QJF(stun) QJF(armor) QJF(atkRange)
                            QJF(fallBack) QJF(percentEffect) QJF(regain) QJF(spritePath) QJF(enemyType) QJF(damageType)
                                QJF(isSelect) QJF(coinRefund) QJF(minCoinRefund) QJF(maxcoinRefund) QJF(trueBlood)
                                    QJF(enemyZoneValue) QJF(trueDamage) QJF(moneyZoneValue) QJF(replayValue)
                                        QJF(evolutionList) QJF(levelUpList) QJF(skillList))

QUORVEL_JSON_FIELDS(quorvel::data::ListEnemy, QJF(listEnemy))

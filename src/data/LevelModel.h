/*
 * Holds a level as nested values: the level owns its waves and a wave owns its enemies, so copying
 * a level copies the whole tree. The methods are const and derive their answers from these
 * members, which the JSON mappings at the end tie to the file. A member that the file should carry
 * therefore needs an entry there as well as a declaration.
 */
#pragma once
// A campaign level as its level file describes it: waves, rewards, drops.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

// One enemy placed in a wave. There is no count member, so five equal enemies take five entries,
// and the enemy totals count entries.
class EnemyWaveModel {
public:
    int enemyID{};
    int posX{};
    int posY{};
    std::string spritePath;
    bool isBoss{};
    int64_t blood{};
    // Summed separately over wave and level, which gives the lower and upper bound of the coins.
    int64_t minCoins{};
    int64_t maxCoins{};

    void CopyFromOther(const EnemyWaveModel& other) { *this = other; }
};

class WaveModel {
public:
    int waveID{};
    std::vector<EnemyWaveModel> listEnemy;
    // Part of the level's spawn time; 1 when nothing else is set.
    float delayTime{1.0f};

    int64_t GetTotalBlood() const;
    int64_t GetTotalEnemy() const;
    int64_t GetTotalMincoins() const;
    int64_t GetTotalMaxcoins() const;
    // waveID, delayTime and the other's enemies.
    void CopyFromOther(const WaveModel& other);
};

// Found by `enemyID` through LevelModel::GetEnemyGoal, which returns the first match.
class EnemyGoal {
public:
    int enemyID{};
    std::string enemyName;
    float enemyZoneValue{1.0f};
    float moneyZoneValue{1.0f};
};

// A possible material drop: a chance for each level mode and a range for the count.
class BonusMaterial {
public:
    int materialId{};
    // Percentages for easy, normal and hard, in that order. The draw divides them by 100, so 12.5
    // means 0.125.
    float materialRate{}, materialRateNormal{}, materialRateHard{};
    // The draw overwrites this in the copy it returns, with a number taken from the min and max
    // below.
    int numbMaterial{};
    int maxNumbMaterial{};
    int minNumbMaterial{};

    void GetdataFromOther(const BonusMaterial& other) { *this = other; }
};

// A possible recipe drop, built like BonusMaterial: the mode selects one percentage, and a won
// draw sets `numbRecipe` in the returned copy.
class BonusRecipe {
public:
    int recipeID{};
    float recipeRate{}, recipeRateNormal{}, recipeRateHard{};
    int numbRecipe{};
    int maxNumbRecipe{};
    int minNumbRecipe{};

    void CopyFromOther(const BonusRecipe& other) { *this = other; }
};

class LevelModel {
public:
    int id{};
    int zoneId{};
    LevelType Type{LevelType::Normal};
    std::string LevelDescription;
    float easyFactor{1.0f};
    float normalFactor{1.5f};
    float hardFactor{2.0f};
    // Each star count has its own full amount: three stars pay bonusCoin3Star alone, not the sum
    // of the three.
    int bonusCoin3Star{}, bonusCoin2Star{}, bonusCoin1Star{};
    int bonusGem3Star{}, bonusGem2Star{}, bonusGem1star{};
    int dailyPlay{};
    int raidTicket{};
    int stamina{};
    float raidTicketRate{};
    int minCoinRaid{}, maxCoinRaid{};
    // A whole percentage: the chance that a raid pays coins between the two bounds above.
    // Otherwise it pays 0.
    int coinRaidRate{};
    int minGemRaid{}, maxGemRaid{};
    int gemRaidRate{};
    // Selects which of the three rates the material and recipe draws use.
    LevelMode leveMode{LevelMode::Easy};
    std::vector<EnemyGoal> listEnemyGoal;
    std::vector<BonusMaterial> listBonusMaterial;
    std::vector<BonusRecipe> listBonusRecipe;
    std::vector<WaveModel> listWaveLevel;
    int unlockAlliesID{};
    // A stored number of its own: GetTotalBlood sums the waves and neither reads nor updates it.
    int64_t totalBlood{};

    int64_t GetTotalBlood() const;
    int64_t GetTotalMinCoins() const;
    int64_t GetTotalMaxCoins() const;
    int64_t GetTotalEnemy() const;
    int GetLeveEnemyAmount() const;
    // The number of enemies of wave `index`; 0 for an index outside the list.
    int GetWaveEnemyAmount(int index) const;
    bool CheckWaveHasBoss(int index) const;
    // The goal of an enemy kind; null when the level names none.
    const EnemyGoal* GetEnemyGoal(int ememyID) const;
    float GetAllTimeTakeToSpawn() const;
    int GetBonusCoins(int numbStar) const;
    int GetBonusGem(int numbStar) const;
    // Makes a new draw on each call, like the three reward methods after it.
    int GetBonuRaidCoin() const;
    int GetBonusRaidGem() const;
    // Each entry is drawn on its own, so the result can be empty or hold several recipes.
    std::vector<BonusRecipe> GetBonusRecipe() const;
    std::vector<BonusMaterial> GetListBonusMaterial() const;
    std::vector<int> GetListMaterialID() const;
};

}  // namespace quorvel::data

// The mappings run from the inner types to the outer ones, so an element type is mapped before the
// type whose list holds it.
QUORVEL_JSON_FIELDS(quorvel::data::EnemyWaveModel,
                    QJF(enemyID) QJF(posX) QJF(posY) QJF(spritePath) QJF(isBoss) QJF(blood) QJF(minCoins) QJF(maxCoins))
QUORVEL_JSON_FIELDS(quorvel::data::WaveModel, QJF(waveID) QJF(listEnemy) QJF(delayTime))
QUORVEL_JSON_FIELDS(quorvel::data::EnemyGoal, QJF(enemyID) QJF(enemyName) QJF(enemyZoneValue) QJF(moneyZoneValue))
QUORVEL_JSON_FIELDS(quorvel::data::BonusMaterial,
                    QJF(materialId) QJF(materialRate) QJF(materialRateNormal) QJF(materialRateHard) QJF(numbMaterial)
                        QJF(maxNumbMaterial) QJF(minNumbMaterial))
QUORVEL_JSON_FIELDS(quorvel::data::BonusRecipe, QJF(recipeID) QJF(recipeRate) QJF(recipeRateNormal) QJF(recipeRateHard)
                                                    QJF(numbRecipe) QJF(maxNumbRecipe) QJF(minNumbRecipe))
QUORVEL_JSON_FIELDS(quorvel::data::LevelModel,
                    QJF(id) QJF(zoneId) QJF(Type) QJF(LevelDescription) QJF(easyFactor) QJF(normalFactor)
                        QJF(hardFactor) QJF(bonusCoin3Star) QJF(bonusCoin2Star) QJF(bonusCoin1Star) QJF(bonusGem3Star)
                            QJF(bonusGem2Star) QJF(bonusGem1star) QJF(dailyPlay) QJF(raidTicket) QJF(stamina)
                                QJF(raidTicketRate) QJF(minCoinRaid) QJF(maxCoinRaid) QJF(coinRaidRate) QJF(minGemRaid)
                                    QJF(maxGemRaid) QJF(gemRaidRate) QJF(leveMode) QJF(listEnemyGoal)
                                        QJF(listBonusMaterial) QJF(listBonusRecipe) QJF(listWaveLevel)
                                            QJF(unlockAlliesID) QJF(totalBlood))

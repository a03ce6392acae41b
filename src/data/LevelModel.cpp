/*
 * Answers questions about one loaded level: sums over its waves, lookups by index or id, star
 * bonuses, and random raid and drop rewards. Totals are worked out again on each call, from level
 * to wave to enemy, so they follow a change to the lists at once. The reward draws take numbers
 * from the shared random generator, so two calls on the same level can give different results; a
 * caller that both shows and grants a reward has to keep the one it drew.
 */
#include "data/LevelModel.h"

#include "engine/Random.h"

namespace quorvel::data {

int64_t WaveModel::GetTotalBlood() const {
    int64_t sum = 0;
    for (const auto& e : listEnemy) sum += e.blood;
    return sum;
}
int64_t WaveModel::GetTotalEnemy() const { return static_cast<int64_t>(listEnemy.size()); }
int64_t WaveModel::GetTotalMincoins() const {
    int64_t sum = 0;
    for (const auto& e : listEnemy) sum += e.minCoins;
    return sum;
}
int64_t WaveModel::GetTotalMaxcoins() const {
    int64_t sum = 0;
    for (const auto& e : listEnemy) sum += e.maxCoins;
    return sum;
}

void WaveModel::CopyFromOther(const WaveModel& other) {
    waveID = other.waveID;
    delayTime = other.delayTime;
    listEnemy = other.listEnemy;
}

int64_t LevelModel::GetTotalBlood() const {
    int64_t sum = 0;
    for (const auto& w : listWaveLevel) sum += w.GetTotalBlood();
    return sum;
}
int64_t LevelModel::GetTotalMinCoins() const {
    int64_t sum = 0;
    for (const auto& w : listWaveLevel) sum += w.GetTotalMincoins();
    return sum;
}
int64_t LevelModel::GetTotalMaxCoins() const {
    int64_t sum = 0;
    for (const auto& w : listWaveLevel) sum += w.GetTotalMaxcoins();
    return sum;
}
int64_t LevelModel::GetTotalEnemy() const {
    int64_t sum = 0;
    for (const auto& w : listWaveLevel) sum += w.GetTotalEnemy();
    return sum;
}
// The same count as GetTotalEnemy, narrowed from 64 bits to int.
int LevelModel::GetLeveEnemyAmount() const { return static_cast<int>(GetTotalEnemy()); }

// The sign is tested before the cast: a negative index turned into size_t would become a huge
// number.
int LevelModel::GetWaveEnemyAmount(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= listWaveLevel.size()) return 0;
    return static_cast<int>(listWaveLevel[static_cast<size_t>(index)].listEnemy.size());
}

// One boss entry is enough; an index outside the list gives false.
bool LevelModel::CheckWaveHasBoss(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= listWaveLevel.size()) return false;
    for (const auto& e : listWaveLevel[static_cast<size_t>(index)].listEnemy) {
        if (e.isBoss) return true;
    }
    return false;
}

// The pointer leads into listEnemyGoal, so it holds only while the level lives and that list is
// unchanged. With duplicate ids the first entry wins.
const EnemyGoal* LevelModel::GetEnemyGoal(int ememyID) const {
    for (const auto& g : listEnemyGoal) {
        if (g.enemyID == ememyID) return &g;
    }
    return nullptr;
}

// Adds a fixed 20 to the wave delays: three waves at the default delay of 1 give 23, and a level
// without waves gives 20.
float LevelModel::GetAllTimeTakeToSpawn() const {
    float sum = 0.0f;
    for (const auto& w : listWaveLevel) sum += w.delayTime;
    return sum + 20.0f;
}

// The amounts of lower star counts are not added in; a count outside 1 to 3 gives 0.
int LevelModel::GetBonusCoins(int numbStar) const {
    switch (numbStar) {
        case 1: return bonusCoin1Star;
        case 2: return bonusCoin2Star;
        case 3: return bonusCoin3Star;
        default: return 0;
    }
}

int LevelModel::GetBonusGem(int numbStar) const {
    switch (numbStar) {
        case 1: return bonusGem1star;
        case 2: return bonusGem2Star;
        case 3: return bonusGem3Star;
        default: return 0;
    }
}

namespace {

int RaidDraw(int rate, int lo, int hi) {
    auto& rng = engine::Random::Shared();
    const float r = rng.Value();
    if (r * 100.0f < static_cast<float>(rate)) return rng.Range(lo, hi);
    return 0;
}

// Picks the percentage of the level's mode and turns it into a fraction: 35 becomes 0.35.
float ModeRate(LevelMode mode, float easy, float normal, float hard) {
    switch (mode) {
        case LevelMode::Easy: return easy / 100.0f;
        case LevelMode::Normal: return normal / 100.0f;
        case LevelMode::Hard: return hard / 100.0f;
    }
    return 0.0f;
}

}  // namespace

int LevelModel::GetBonuRaidCoin() const { return RaidDraw(coinRaidRate, minCoinRaid, maxCoinRaid); }
int LevelModel::GetBonusRaidGem() const { return RaidDraw(gemRaidRate, minGemRaid, maxGemRaid); }

std::vector<BonusRecipe> LevelModel::GetBonusRecipe() const {
    std::vector<BonusRecipe> result;
    auto& rng = engine::Random::Shared();
    for (const auto& entry : listBonusRecipe) {
        const float r = rng.Value();
        const float c = ModeRate(leveMode, entry.recipeRate, entry.recipeRateNormal, entry.recipeRateHard);
        if (r <= c) {
            // The drawn count goes into a copy, so the level's own list stays as it was loaded.
            BonusRecipe copy = entry;
            copy.numbRecipe = rng.Range(entry.minNumbRecipe, entry.maxNumbRecipe);
            result.push_back(copy);
        }
    }
    return result;
}

std::vector<BonusMaterial> LevelModel::GetListBonusMaterial() const {
    std::vector<BonusMaterial> result;
    auto& rng = engine::Random::Shared();
    for (const auto& entry : listBonusMaterial) {
        BonusMaterial copy = entry;
        const float r = rng.Value();
        const float c = ModeRate(leveMode, entry.materialRate, entry.materialRateNormal, entry.materialRateHard);
        if (r < c) {
            copy.numbMaterial = rng.Range(entry.minNumbMaterial, entry.maxNumbMaterial);
            // A material that won its chance but drew a count of 0 is left out of the result.
            if (copy.numbMaterial > 0) result.push_back(copy);
        }
    }
    return result;
}

// Keeps list order and duplicates, and does no drawing: these are the possible drops.
std::vector<int> LevelModel::GetListMaterialID() const {
    std::vector<int> ids;
    for (const auto& m : listBonusMaterial) ids.push_back(m.materialId);
    return ids;
}

}  // namespace quorvel::data

#include "data/LevelModel.h"

#include "engine/Random.h"

namespace quorvel::data {

int64_t WaveModel::GetTotalBlood() const {
    int64_t sum = 0;
    for (const auto& e : listEnemy) sum += e ? e->blood : 0;
    return sum;
}
int64_t WaveModel::GetTotalEnemy() const { return static_cast<int64_t>(listEnemy.size()); }
int64_t WaveModel::GetTotalMincoins() const {
    int64_t sum = 0;
    for (const auto& e : listEnemy) sum += e ? e->minCoins : 0;
    return sum;
}
int64_t WaveModel::GetTotalMaxcoins() const {
    int64_t sum = 0;
    for (const auto& e : listEnemy) sum += e ? e->maxCoins : 0;
    return sum;
}

void WaveModel::CopyFromOther(const WaveModel& other) {
    waveID = other.waveID;
    delayTime = other.delayTime;
    listEnemy.clear();
    for (const auto& e : other.listEnemy) {
        auto copy = std::make_shared<EnemyWaveModel>();
        if (e) copy->CopyFromOther(*e);
        listEnemy.push_back(std::move(copy));
    }
}

int64_t LevelModel::GetTotalBlood() const {
    int64_t sum = 0;
    for (const auto& w : listWaveLevel) sum += w ? w->GetTotalBlood() : 0;
    return sum;
}
int64_t LevelModel::GetTotalMinCoins() const {
    int64_t sum = 0;
    for (const auto& w : listWaveLevel) sum += w ? w->GetTotalMincoins() : 0;
    return sum;
}
int64_t LevelModel::GetTotalMaxCoins() const {
    int64_t sum = 0;
    for (const auto& w : listWaveLevel) sum += w ? w->GetTotalMaxcoins() : 0;
    return sum;
}
int64_t LevelModel::GetTotalEnemy() const {
    int64_t sum = 0;
    for (const auto& w : listWaveLevel) sum += w ? w->GetTotalEnemy() : 0;
    return sum;
}
int LevelModel::GetLeveEnemyAmount() const { return static_cast<int>(GetTotalEnemy()); }

int LevelModel::GetWaveEnemyAmount(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= listWaveLevel.size() || !listWaveLevel[static_cast<size_t>(index)]) {
        return 0;
    }
    return static_cast<int>(listWaveLevel[static_cast<size_t>(index)]->listEnemy.size());
}

bool LevelModel::CheckWaveHasBoss(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= listWaveLevel.size()) return false;
    const auto& wave = listWaveLevel[static_cast<size_t>(index)];
    if (!wave) return false;
    for (const auto& e : wave->listEnemy) {
        if (e && e->isBoss) return true;
    }
    return false;
}

std::shared_ptr<EnemyGoal> LevelModel::GetEnemyGoal(int ememyID) const {
    for (const auto& g : listEnemyGoal) {
        if (g && g->enemyID == ememyID) return g;
    }
    return nullptr;
}

float LevelModel::GetAllTimeTakeToSpawn() const {
    float sum = 0.0f;
    for (const auto& w : listWaveLevel) sum += w ? w->delayTime : 0.0f;
    return sum + 20.0f;
}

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

std::vector<std::shared_ptr<BonusRecipe>> LevelModel::GetBonusRecipe() const {
    std::vector<std::shared_ptr<BonusRecipe>> result;
    auto& rng = engine::Random::Shared();
    for (const auto& entry : listBonusRecipe) {
        if (!entry) continue;
        const float r = rng.Value();
        const float c = ModeRate(leveMode, entry->recipeRate, entry->recipeRateNormal, entry->recipeRateHard);
        if (r <= c) {
            auto copy = std::make_shared<BonusRecipe>();
            copy->CopyFromOther(*entry);
            copy->numbRecipe = rng.Range(entry->minNumbRecipe, entry->maxNumbRecipe);
            result.push_back(std::move(copy));
        }
    }
    return result;
}

std::vector<std::shared_ptr<BonusMaterial>> LevelModel::GetListBonusMaterial() const {
    std::vector<std::shared_ptr<BonusMaterial>> result;
    auto& rng = engine::Random::Shared();
    for (const auto& entry : listBonusMaterial) {
        if (!entry) continue;
        auto copy = std::make_shared<BonusMaterial>();
        copy->GetdataFromOther(*entry);
        const float r = rng.Value();
        const float c = ModeRate(leveMode, entry->materialRate, entry->materialRateNormal, entry->materialRateHard);
        if (r < c) {
            copy->numbMaterial = rng.Range(entry->minNumbMaterial, entry->maxNumbMaterial);
            if (copy->numbMaterial > 0) result.push_back(std::move(copy));
        }
    }
    return result;
}

std::vector<int> LevelModel::GetListMaterialID() const {
    std::vector<int> ids;
    for (const auto& m : listBonusMaterial) {
        if (m) ids.push_back(m->materialId);
    }
    return ids;
}

}  // namespace quorvel::data

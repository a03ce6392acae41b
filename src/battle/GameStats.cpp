#include "battle/GameStats.h"

#include "data/PlayerManager.h"

namespace quorvel::battle {

GameStats* GameStats::Instance() {
    static GameStats instance;
    return &instance;
}

void GameStats::AddNewKillStat(int eId, int amount) { kills_[eId] += amount; }

void GameStats::SaveKillStats() {
    if (!kills_.empty()) data::PlayerManager::GetInstance()->SaveKillQuestData(kills_);
    kills_.clear();
}

}  // namespace quorvel::battle

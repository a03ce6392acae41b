#include "battle/GameStats.h"

namespace quorvel::battle {

GameStats* GameStats::Instance() {
    static GameStats instance;
    return &instance;
}

void GameStats::AddNewKillStat(int eId, int amount) { kills_[eId] += amount; }

void GameStats::SaveKillStats() { kills_.clear(); }

}  // namespace quorvel::battle

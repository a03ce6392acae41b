/*
 * Adds up kills per enemy kind in one object that the current session makes on first use; a save
 * with no kills skips the player store.
 */
#include "battle/GameStats.h"

#include "data/PlayerManager.h"
#include "shell/GameSession.h"

namespace quorvel::battle {

GameStats* GameStats::GetInstance() {
    return shell::GameSession::Current().GetOrMake<GameStats>([] { return std::make_shared<GameStats>(); });
}

void GameStats::AddNewKillStat(int eId, int amount) { kills_[eId] += amount; }

void GameStats::SaveKillStats() {
    if (!kills_.empty()) data::PlayerManager::GetInstance()->SaveKillQuestData(kills_);
    kills_.clear();
}

}  // namespace quorvel::battle

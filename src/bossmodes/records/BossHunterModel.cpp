/*
 * Finds a boss's stats by star number and copies a boss for a fight.
 */
#include "bossmodes/records/BossHunterModel.h"

namespace quorvel::bossmodes {

const BossModel* BossHunterModel::Star(int star) const {
    // Stars count from 1: with three levels, star 3 reads entry 2, while 0 and 4 give null.
    if (star < 1 || star > StarCount()) return nullptr;
    return &listBossModel[static_cast<size_t>(star - 1)];
}

const BossModel* BossHunterModel::CurrentStar() const { return Star(curLevel); }

void BossHunterModel::CopyFromOther(const BossHunterModel& other) {
    bossID = other.bossID;
    bossName = other.bossName;
    bossDescription = other.bossDescription;
    // Levels are appended, so the target should start empty, as in GetBossModel.
    for (const BossModel& star : other.listBossModel) {
        BossModel copy;
        copy.CopyFromOther(star);
        listBossModel.push_back(copy);
    }
    enemyGoal.enemyZoneValue = other.enemyGoal.enemyZoneValue;
    enemyGoal.moneyZoneValue = other.enemyGoal.moneyZoneValue;
}

}  // namespace quorvel::bossmodes

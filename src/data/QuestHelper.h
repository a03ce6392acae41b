#pragma once
// The game statistics the quests read: each operation adds its amount to a
// "today" and a lifetime counter of the player store's game-stats row, in
// memory; the next SaveGameStats writes them. A call before the row is loaded
// loads (or creates) it first. Sums of whole counts stop at the int range
// instead of wrapping.
#include "data/GameStatsDBModel.h"

namespace quorvel::data {

class QuestHelper {
public:
    // The player store's game-stats row (despite the name).
    static GameStatsDBModel* GameStageDBModel();

    static void OnUpgradeHero(int upgradeValue);
    static void OnUpgradeItem(int upgradeValue);
    static void OnCollectItem(int upgradeValue);
    static void OnCraftItem(int upgradeValue);
    static void OnStunZombie(float time, int upgradeValue);
    static void OnSlowZombie(float time, int upgradeValue);
    static void OnCritZombie(int upgradeValue);
    static void OnCollecDrone(int upgradeValue);
    static void OnDealDamge(double upgradeValue, int time);
    static void OnOpenBox(int upgradeValue);
    static void OnGetStarReward(int upgradeValue);
    static void CheckDailyQuestQuest(int type, int upgradeValue);
};

}  // namespace quorvel::data

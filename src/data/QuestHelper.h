#pragma once
// The game statistics the quests read: each operation adds its amount to a
// "today" and a lifetime counter of the player store's game-stats row, in
// memory; the next SaveGameStats writes them. A call before the row is loaded
// loads (or creates) it first.
//
// Header-only so that every subsystem can count without a link dependency.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/GameStatsDBModel.h"
#include "data/PlayerManager.h"

namespace quorvel::data {

class QuestHelper {
public:
    // The player store's game-stats row (despite the name).
    static GameStatsDBModel* GameStageDBModel() {
        auto* store = quorvel::data::PlayerManager::GetInstance();
        if (!store) return nullptr;
        if (!store->_gameStatsDBModel) store->_gameStatsDBModel = store->GetGameStatsDBModel();
        return store->_gameStatsDBModel.get();
    }

    static void OnUpgradeHero(int upgradeValue) { AddPair(&GameStatsDBModel::todayUpgradeHero, &GameStatsDBModel::totalUpgradeHero, upgradeValue); }
    static void OnUpgradeItem(int upgradeValue) { AddPair(&GameStatsDBModel::todayUpgradeItem, &GameStatsDBModel::totalUpgradeItem, upgradeValue); }
    static void OnCollectItem(int upgradeValue) {
        AddPair(&GameStatsDBModel::todayCollectWeapon, &GameStatsDBModel::totalCollectWeapon, upgradeValue);
    }
    static void OnCraftItem(int upgradeValue) {
        AddPair(&GameStatsDBModel::todayCraftItem, &GameStatsDBModel::totalCraftItem, static_cast<double>(upgradeValue));
    }
    static void OnStunZombie(float time, int /*upgradeValue*/) {
        AddPair(&GameStatsDBModel::todayStunZombie, &GameStatsDBModel::totalStunZombie, static_cast<double>(time));
    }
    static void OnSlowZombie(float time, int /*upgradeValue*/) {
        AddPair(&GameStatsDBModel::todaySlowZombie, &GameStatsDBModel::totalSlowZombie, static_cast<double>(time));
    }
    static void OnCritZombie(int upgradeValue) {
        AddPair(&GameStatsDBModel::todayCritZombie, &GameStatsDBModel::totalCritZombie, static_cast<double>(upgradeValue));
    }
    static void OnCollecDrone(int upgradeValue) {
        AddPair(&GameStatsDBModel::todayCollectDrone, &GameStatsDBModel::totalCollectDrone, upgradeValue);
    }
    static void OnDealDamge(double upgradeValue, int /*time*/) {
        AddPair(&GameStatsDBModel::todayDmgDeal, &GameStatsDBModel::totalDmgDeal, upgradeValue);
    }
    static void OnOpenBox(int upgradeValue) { AddPair(&GameStatsDBModel::todayOpenBox, &GameStatsDBModel::totalOpenBox, upgradeValue); }
    static void OnGetStarReward(int upgradeValue) {
        AddPair(&GameStatsDBModel::todayGetStarReward, &GameStatsDBModel::totalGetStarReward, upgradeValue);
    }
    static void CheckDailyQuestQuest(int /*type*/, int /*upgradeValue*/) {}

private:
    static int Add(int a, int b) {
        const int64_t sum = static_cast<int64_t>(a) + b;
        return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
    }
    static double Add(double a, double b) { return a + b; }

    template <class V>
    static void AddPair(V GameStatsDBModel::*today, V GameStatsDBModel::*total, V value) {
        GameStatsDBModel* row = GameStageDBModel();
        if (!row) return;
        row->*today = Add(row->*today, value);
        row->*total = Add(row->*total, value);
    }
};

}  // namespace quorvel::data

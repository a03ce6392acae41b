/*
 * Adds quest progress to pairs of counters on the one game-stats row held by the player store. A
 * counting operation names its two members and passes the amount to AddPair, which fetches the row
 * and changes both counters together. With no row to be had, the amount is dropped.
 */
#include "data/QuestHelper.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/PlayerManager.h"

namespace quorvel::data {
namespace {

// Adds in 64 bits, where two ints can't overflow, then clamps: 2147483647 + 1 stays 2147483647.
int Add(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
// Overload for the double counters, without a clamp.
double Add(double a, double b) { return a + b; }

// V is deduced from all three arguments, so the amount must have exactly the type of the counters.
// That is why int and float amounts are cast to double before they go to double counters.
template <class V>
void AddPair(V GameStatsDBModel::*today, V GameStatsDBModel::*total, V value) {
    GameStatsDBModel* row = QuestHelper::GameStageDBModel();
    if (!row) return;
    row->*today = Add(row->*today, value);
    row->*total = Add(row->*total, value);
}

}  // namespace

GameStatsDBModel* QuestHelper::GameStageDBModel() {
    auto* store = PlayerManager::GetInstance();
    if (!store) return nullptr;
    // The loaded row is kept on the store, so later calls add to the same object instead of
    // loading again.
    if (!store->_gameStatsDBModel) store->_gameStatsDBModel = store->GetGameStatsDBModel();
    return store->_gameStatsDBModel.get();
}

void QuestHelper::OnUpgradeHero(int upgradeValue) {
    AddPair(&GameStatsDBModel::todayUpgradeHero, &GameStatsDBModel::totalUpgradeHero, upgradeValue);
}
void QuestHelper::OnUpgradeItem(int upgradeValue) {
    AddPair(&GameStatsDBModel::todayUpgradeItem, &GameStatsDBModel::totalUpgradeItem, upgradeValue);
}
void QuestHelper::OnCollectItem(int upgradeValue) {
    AddPair(&GameStatsDBModel::todayCollectWeapon, &GameStatsDBModel::totalCollectWeapon, upgradeValue);
}
void QuestHelper::OnCraftItem(int upgradeValue) {
    AddPair(&GameStatsDBModel::todayCraftItem, &GameStatsDBModel::totalCraftItem, static_cast<double>(upgradeValue));
}
// Adds the length of time, not a count of stuns; the second argument is ignored.
void QuestHelper::OnStunZombie(float time, int /*upgradeValue*/) {
    AddPair(&GameStatsDBModel::todayStunZombie, &GameStatsDBModel::totalStunZombie, static_cast<double>(time));
}
void QuestHelper::OnSlowZombie(float time, int /*upgradeValue*/) {
    AddPair(&GameStatsDBModel::todaySlowZombie, &GameStatsDBModel::totalSlowZombie, static_cast<double>(time));
}
void QuestHelper::OnCritZombie(int upgradeValue) {
    AddPair(&GameStatsDBModel::todayCritZombie, &GameStatsDBModel::totalCritZombie, static_cast<double>(upgradeValue));
}
void QuestHelper::OnCollecDrone(int upgradeValue) {
    AddPair(&GameStatsDBModel::todayCollectDrone, &GameStatsDBModel::totalCollectDrone, upgradeValue);
}
// Only the damage amount is counted; the second argument is ignored.
void QuestHelper::OnDealDamge(double upgradeValue, int /*time*/) {
    AddPair(&GameStatsDBModel::todayDmgDeal, &GameStatsDBModel::totalDmgDeal, upgradeValue);
}
void QuestHelper::OnOpenBox(int upgradeValue) {
    AddPair(&GameStatsDBModel::todayOpenBox, &GameStatsDBModel::totalOpenBox, upgradeValue);
}
void QuestHelper::OnGetStarReward(int upgradeValue) {
    AddPair(&GameStatsDBModel::todayGetStarReward, &GameStatsDBModel::totalGetStarReward, upgradeValue);
}
void QuestHelper::CheckDailyQuestQuest(int /*type*/, int /*upgradeValue*/) {}

}  // namespace quorvel::data

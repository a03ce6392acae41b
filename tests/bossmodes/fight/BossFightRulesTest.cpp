// The rules of a boss fight that numbers decide: how much a wave is scaled,
// the enemies' damage cap, which placeholder becomes which drawn kind, the
// boss PvP result and its gems, and the boss-hunter coins with VIP.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bossmodes/fight/EndlessWaveManager.h"
#include "bossmodes/fight/PopupWinBossHunterUI.h"
#include "bossmodes/pvp/BossPVPManager.h"

namespace {

using quorvel::bossmodes::BossPVPManager;
using quorvel::bossmodes::EndlessWaveManager;
using quorvel::bossmodes::PopupWinBossHunterUI;
using Result = BossPVPManager::Result;

TEST(BossFightRules, AWaveIsScaledToTheDrawnHitPointsAndGrowsWithWinsAndWaves) {
    struct Case {
        float target;
        int64_t sum;
        int wins, wave;
        float expected;
    } cases[] = {
        {3000, 1000, 0, 0, 3.0f},       // the wave's own 1000 hit points become 3000
        {500, 1000, 0, 4, 0.5f},        // scaled down too; the growth steps every fifth wave
        {1000, 1000, 0, 0, 1.0f},       // already there
        {2000, 0, 0, 0, 1.0f},          // a wave of unknown kinds: no division by zero
        {0, 800, 0, 0, 0.0f},           // nothing drawn
        {1000, 1000, 3, 10, 1.6f},      // 3 wins (+0.3) and wave 10 (+0.3)
        {2000, 1000, 1, 5, 2 * 1.25f},  // the ratio times the growth
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EndlessWaveManager::WaveMultiplier(c.target, c.sum, c.wins, c.wave), c.expected, 1e-4)
            << c.target << "/" << c.sum << " wins " << c.wins << " wave " << c.wave;
}

TEST(BossFightRules, AWaveEnemysDamageNeverPassesTheCapEvenWhenAngry) {
    EXPECT_FLOAT_EQ(EndlessWaveManager::WaveEnemyDamage(2, 30, 1), 60);
    EXPECT_FLOAT_EQ(EndlessWaveManager::WaveEnemyDamage(2, 30, 2), 120) << "the anger doubles it";
    EXPECT_FLOAT_EQ(EndlessWaveManager::WaveEnemyDamage(3, 30, 2), EndlessWaveManager::kEnemyDamageCap);
    EXPECT_FLOAT_EQ(EndlessWaveManager::WaveEnemyDamage(1000, 1000, 1), 150);
}

TEST(BossFightRules, ThePlaceholdersOfAWaveBecomeTheDrawnKinds) {
    quorvel::data::WaveModel wave;
    for (int id : {1, 2, 3, 16, 14, 7, 1}) {
        quorvel::data::EnemyWaveModel e;
        e.enemyID = id;
        wave.listEnemy.push_back(e);
    }
    EndlessWaveManager::SwapPlaceholders(wave, 101, 102, 103, 116, 114);
    std::vector<int> ids;
    for (const auto& e : wave.listEnemy) ids.push_back(e.enemyID);
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 103, 116, 114, 7, 101})) << "other kinds stay";
}

TEST(BossFightRules, MoreDamageWinsThenTheShorterFightAndEqualIsADraw) {
    struct Case {
        int64_t mine;
        double myTime;
        int64_t theirs;
        double theirTime;
        Result expected;
    } cases[] = {
        {500, 60, 400, 20, Result::Win},                                    // damage first, whatever the time
        {400, 20, 500, 60, Result::Lose}, {500, 30, 500, 40, Result::Win},  // equal damage: the shorter fight
        {500, 40, 500, 30, Result::Lose}, {500, 30, 500, 30, Result::Draw},
        {0, 0, 0, 0, Result::Draw},  // nobody hit the boss
    };
    for (const auto& c : cases)
        EXPECT_EQ(BossPVPManager::Decide(c.mine, c.myTime, c.theirs, c.theirTime), c.expected)
            << c.mine << " in " << c.myTime << " against " << c.theirs << " in " << c.theirTime;
    EXPECT_EQ(BossPVPManager::Gems(Result::Win), 5);
    EXPECT_EQ(BossPVPManager::Gems(Result::Lose), 2);
    EXPECT_EQ(BossPVPManager::Gems(Result::Draw), 2);
}

TEST(BossFightRules, VipAddsHalfTheCoinsOfAWinRoundedDown) {
    EXPECT_EQ(PopupWinBossHunterUI::CoinsFor(2000, false), 2000);
    EXPECT_EQ(PopupWinBossHunterUI::CoinsFor(2000, true), 3000);
    EXPECT_EQ(PopupWinBossHunterUI::CoinsFor(1001, true), 1501);
    EXPECT_EQ(PopupWinBossHunterUI::CoinsFor(0, true), 0);
}

}  // namespace

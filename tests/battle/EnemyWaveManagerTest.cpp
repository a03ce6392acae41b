// The wave spawner on the fixed-step clock: the opening, the waves with
// their delays and the early start, a wave due during pause, mode and zone
// scaling, coins with the replay divisor, kill counts and victory.
#include "battle/BattleFixture.h"
#include "battle/PopupWinController.h"
#include "data/QuestHelper.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace battletest {
namespace {

using quorvel::battle::EnemyWaveManager;
using quorvel::battle::GameStatus;

class WaveTest : public BattleFixture {};

// Only a wave that is not the last may start early. Wave 2 has a 5 s delay but appears as soon as
// wave 1 is dead, while wave 3 sits out its 4 s on an empty field.
TEST_F(WaveTest, WavesSpawnAfterTheirDelaysAndAClearedFieldStartsTheNextAtOnce) {
    level->listWaveLevel = {Wave(2, 2), Wave(5, 3), Wave(4, 1)};
    Begin();
    UntilWavesStart();
    EXPECT_EQ(waves->curWave, 0);
    Seconds(1.9f);
    EXPECT_TRUE(waves->listEnemy.empty());
    Seconds(0.2f);
    ASSERT_EQ(waves->listEnemy.size(), 2u) << "wave 1 after its 2 s";
    EXPECT_EQ(waves->curWave, 1);
    engine::LogCapture log;
    Seconds(0.6f);  // past every start-up
    KillAll();
    EXPECT_TRUE(log.Contains("skip delayTime: 0"));
    // The new wave is already listed when KillAll returns, without another frame. KillAll works on
    // a copy of the list, so these three are not killed along with the first two.
    ASSERT_EQ(waves->listEnemy.size(), 3u) << "wave 2 at once";
    EXPECT_EQ(waves->curWave, 2);
    Seconds(0.6f);
    KillAll();
    EXPECT_TRUE(waves->listEnemy.empty()) << "the last wave is never started early";
    // Wave 3's delay counts from the spawn of wave 2: 0.6 + 3.2 = 3.8 s is still short of 4, and
    // another 0.5 s passes it.
    Seconds(3.2f);
    EXPECT_TRUE(waves->listEnemy.empty());
    Seconds(0.5f);
    EXPECT_EQ(waves->listEnemy.size(), 1u) << "the last wave waits its full delay";
    EXPECT_TRUE(waves->checkEndGame);
    EXPECT_EQ(waves->_spawnedEnemyCount, 6);
}

// The wait runs on through the pause and falls due at 2 s, while still paused, so a second full 2
// s begins and the enemy comes at about 4 s. The checks at 3.5 s and 4.1 s lie on either side. A
// wave released on resuming would already be there at 2.5 s.
TEST_F(WaveTest, AWaveDueDuringPauseWaitsItsWholeDelayAgain) {
    level->listWaveLevel = {Wave(2, 1)};
    Begin();
    UntilWavesStart();
    Seconds(1.0f);
    play->gameStatus = GameStatus::Pause;
    Seconds(1.5f);
    EXPECT_TRUE(waves->listEnemy.empty());
    play->gameStatus = GameStatus::Play;
    Seconds(1.0f);
    EXPECT_TRUE(waves->listEnemy.empty()) << "the delay started again at 2 s";
    Seconds(0.6f);
    EXPECT_EQ(waves->listEnemy.size(), 1u);
}

// From a table blood of 100, the mode gives a factor of 2 for Hard, 1.5 for Normal and 1 for Easy,
// and a goal multiplies by its 1.5: Hard gives 100 * 2 * 1.5 = 300. Damage ignores the mode. With
// a goal it is 15, not the table's 40 scaled to 60; without one it stays 40.
TEST_F(WaveTest, ModeAndZoneScaleHitPointsAndDamage) {
    struct Case {
        quorvel::data::LevelMode mode;
        bool goal;
        float blood, damage;
    } cases[] = {{quorvel::data::LevelMode::Hard, true, 300, 15},
                 {quorvel::data::LevelMode::Normal, false, 150, 40},
                 {quorvel::data::LevelMode::Easy, true, 150, 15}};
    for (const auto& c : cases) {
        level->leveMode = c.mode;
        // The level object is shared by all cases, so a goal left from the previous one would
        // scale this one too.
        level->listEnemyGoal.clear();
        if (c.goal) {
            quorvel::data::EnemyGoal goal;
            goal.enemyID = 1;
            goal.enemyZoneValue = 1.5f;
            goal.moneyZoneValue = 2;
            level->listEnemyGoal.push_back(goal);
        }
        level->listWaveLevel = {Wave(0.5f, 1)};
        Begin();
        UntilWavesStart();
        Seconds(0.6f);
        ASSERT_EQ(waves->listEnemy.size(), 1u);
        const quorvel::data::EnemyModel& e = waves->listEnemy[0]->curEnemy;
        EXPECT_FLOAT_EQ(e.blood, c.blood) << static_cast<int>(c.mode);
        EXPECT_FLOAT_EQ(e.damage, c.damage);
        EXPECT_FLOAT_EQ(e.moneyZoneValue, c.goal ? 2.0f : 1.0f);
        // Each case builds its own battle. The old tree goes, and a frame passes, before the next
        // Begin, so two battles do not run side by side.
        engine::Destroy(play->gameObject());
        engine_->Frame();
    }
}

// The upper bound is exclusive and the divisions drop fractions. Money 1.5 turns 10 to 20 into 15
// to 29; a replay value of 2 makes that 7 to 14. The young spider gets a third, so 10 to 19
// becomes 3 to 6. A replay value of 0 leaves the coins undivided.
TEST_F(WaveTest, CoinRangesWithTheReplayDivisorAndTheYoungSpider) {
    struct Case {
        float money, replay;
        bool child;
        int lo, hi;
    } cases[] = {{1.5f, 1, false, 15, 29}, {1.5f, 2, false, 7, 14}, {1, 1, true, 3, 6}, {1, 0, false, 10, 19}};
    engine::Random::Seed(3);
    for (const auto& c : cases) {
        quorvel::data::EnemyModel e;
        e.minCoinRefund = 10;
        e.maxcoinRefund = 20;
        e.moneyZoneValue = c.money;
        e.replayValue = c.replay;
        int lo = 1 << 30, hi = 0;
        // No case has more than 15 possible draws, so 2000 seeded tries reach both ends and the
        // exact limits can be compared.
        for (int i = 0; i < 2000; ++i) {
            const int coins = EnemyWaveManager::CoinsFor(e, c.child);
            lo = std::min(lo, coins);
            hi = std::max(hi, coins);
        }
        EXPECT_EQ(lo, c.lo) << c.money << "/" << c.replay;
        EXPECT_EQ(hi, c.hi) << c.money << "/" << c.replay;
    }
    quorvel::data::EnemyModel tiny;
    tiny.minCoinRefund = tiny.maxcoinRefund = 2;
    EXPECT_EQ(EnemyWaveManager::CoinsFor(tiny, true), 1) << "2 / 3 is 0, raised to 1";
    quorvel::data::EnemyModel reversed;
    reversed.minCoinRefund = 8;
    reversed.maxcoinRefund = 3;
    EXPECT_EQ(EnemyWaveManager::CoinsFor(reversed, false), 8) << "an upper bound below the lower gives the lower";
}

TEST_F(WaveTest, TheDailyPlayDividesTheBattlesCoins) {
    // The divisor comes from this stage row: the level model's own dailyPlay is 10 from SetUp, yet
    // 2 is expected. The row is changed before Begin so the spawner reads the new value.
    auto row = quorvel::data::GameStageManager::GetInstance()->GetGameStage(1, 1);
    row->dailyPlay = 2;
    level->listWaveLevel = {Wave(1, 1)};
    Begin();
    UntilWavesStart();
    EXPECT_FLOAT_EQ(waves->replayValue, 2);
    Seconds(1.1f);
    ASSERT_EQ(waves->listEnemy.size(), 1u);
    EXPECT_FLOAT_EQ(waves->listEnemy[0]->curEnemy.replayValue, 2);
}

TEST_F(WaveTest, KillsCountTheStatisticsAndCoinsArriveAtTheCounter) {
    // Two enemies in the first wave mean that one kill leaves the field occupied, so no early wave
    // disturbs the counts.
    level->listWaveLevel = {Wave(1, 2, 1), Wave(30, 1, 2)};
    Begin();
    UntilWavesStart();
    Seconds(1.1f);
    int kills = 0;
    waves->OnEnemyKill.Connect([&] { ++kills; });
    auto* stats = quorvel::data::QuestHelper::GameStageDBModel();
    // The statistics may already hold kills from elsewhere, so only the increase is checked.
    const int before = stats->enemyKill;
    const auto& table = quorvel::battle::GameStats::GetInstance()->KillTable();
    // The table is held by reference and shows later kills. Before the first kill of a kind it may
    // have no entry, and `at` would throw, hence the count test.
    const int kindBefore = table.count(1) ? table.at(1) : 0;
    auto living = Living();
    living[0]->Kill();
    living[0]->Kill();
    EXPECT_EQ(kills, 1) << "an enemy dies once";
    EXPECT_EQ(waves->numbEnemyKill, 1);
    EXPECT_EQ(stats->enemyKill, before + 1);
    EXPECT_EQ(table.at(1), kindBefore + 1);
    EXPECT_GE(waves->collectedMoney, 10);
    EXPECT_LE(waves->collectedMoney, 19);
}

// Victory needs the last wave to have spawned and listEnemy to be empty. The boss's summon never
// enters that list, so killing the boss alone ends the battle.
TEST_F(WaveTest, VictoryWhenTheLastListedEnemyDiesEvenWithSummonsAlive) {
    level->listWaveLevel = {Wave(1, 1, 2)};
    Begin();
    UntilWavesStart();
    Seconds(1.1f);
    ASSERT_TRUE(waves->checkEndGame);
    auto* minion = waves->BossCallEnemySpawn(quorvel::battle::templates::EnemyTemplate(1), 0, 0, 1);
    ASSERT_NE(minion, nullptr);
    EXPECT_EQ(waves->listEnemy.size(), 1u) << "a summoned enemy does not hold off victory";
    Living()[0]->Kill();
    EXPECT_TRUE(play->IsSlowMotion());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.05f);
    // These are 30 frames, worth only 0.025 s of scaled time at 0.05, and the slow motion must be
    // over by then.
    Seconds(0.5f);
    EXPECT_FALSE(play->IsSlowMotion());
    EXPECT_EQ(play->gameStatus, GameStatus::Win);
    ASSERT_NE(host->popupWin, nullptr);
    EXPECT_TRUE(host->popupWin->activeSelf());
}

TEST_F(WaveTest, TheCastleFallingDuringTheSlowMotionKeepsTheWinPopupShut) {
    level->listWaveLevel = {Wave(1, 1)};
    Begin();
    UntilWavesStart();
    Seconds(1.1f);
    Living()[0]->Kill();
    ASSERT_TRUE(play->IsSlowMotion());
    castle->armor = 0;
    // 10 more than the remaining blood, because a castle at exactly 0 has not fallen.
    castle->EnemyAttack(castle->curBlood + 10, 0);
    // Longer than the 0.5 s after which the victory test finds its popup open, so a late win would
    // show up here. The defeat must also bring the time scale back to 1.
    Seconds(0.6f);
    EXPECT_EQ(play->gameStatus, GameStatus::GameOver);
    EXPECT_EQ(host->popupWin, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(WaveTest, AnEnemyFromElsewhereWithoutADefinitionIsNotRegistered) {
    level->listWaveLevel = {Wave(1, 1)};
    Begin();
    UntilWavesStart();
    // Made directly from the template, so the spawner does not know this enemy until AddEnemy. The
    // wave's own enemy is still waiting out its 1 s delay, which keeps the list empty.
    auto* obj = engine::Templates::Instantiate(quorvel::battle::templates::EnemyTemplate(1));
    auto* young = obj->GetComponent<FakeEnemy>();
    engine::LogCapture log;
    waves->AddEnemy(young, 99, 10);
    EXPECT_TRUE(log.Has("curEnemy == null"));
    EXPECT_TRUE(waves->listEnemy.empty());
    waves->AddEnemy(young, 1, 10);
    ASSERT_EQ(waves->listEnemy.size(), 1u);
    // The third argument wins over the table's blood of 100.
    EXPECT_EQ(young->hp, 10);
    EXPECT_EQ(young->curEnemy.enemyType, quorvel::data::EnemyType::Archer);
}

// Neither entry of the first wave can spawn: id 77 is undefined and row 9 lies outside the three
// rows. The second wave must still come, so the count ends at 1.
TEST_F(WaveTest, EntriesOutsideTheGridOrWithoutADefinitionAreReportedAndSkipped) {
    auto wave = Wave(1, 2);
    wave.listEnemy[0].enemyID = 77;
    wave.listEnemy[1].posY = 9;
    level->listWaveLevel = {wave, Wave(1, 1)};
    // Capture begins before Begin because the bad entries are reported during the opening, before
    // the first wave is due.
    engine::LogCapture log;
    Begin();
    UntilWavesStart();
    EXPECT_TRUE(log.Contains("enemy id 77 has no definition"));
    EXPECT_TRUE(log.Contains("is outside the grid"));
    Seconds(2.2f);
    EXPECT_EQ(waves->_spawnedEnemyCount, 1);
}

}  // namespace
}  // namespace battletest

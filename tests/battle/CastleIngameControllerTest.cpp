// The castle in battle: its hit points from the castle table and the heroes,
// the blow formula, regeneration ticks, the shield and lava by level, the
// defeat boundary and the hero entrance timeline.
#include "battle/BattleFixture.h"
#include "battle/IEnemyProjectile.h"

namespace battletest {
namespace {

using quorvel::battle::CastleIngameController;
using quorvel::battle::EnemyBulf;
using quorvel::battle::GameStatus;

class CastleTest : public BattleFixture {};

// Row 3 gives 3000 blood and 30 armor. The hero's share is read from the castle's own hero data,
// so the test holds whatever hero the static data supplies.
TEST_F(CastleTest, HitPointsAndArmourComeFromTheLevelRowAndTheMainHero) {
    Begin(3);
    Seconds(2.0f);
    ASSERT_TRUE(castle->isFinishLoad);
    const float hero = castle->mainHeroData->GetHeroBlood();
    EXPECT_FLOAT_EQ(castle->maxCastleBlood, 3000 + hero);
    EXPECT_FLOAT_EQ(castle->blood, castle->maxCastleBlood);
    EXPECT_FLOAT_EQ(castle->curBlood, castle->blood);
    EXPECT_FLOAT_EQ(castle->armor, 30 + castle->mainHeroData->GetHeroArmor());
    EXPECT_TRUE(waves->gameObject()->activeSelf()) << "the spawner starts once the heroes are placed";
}

// The enemy bonus is a percentage and a total armour of 200 halves the blow: a hit of 80 with
// bonus 50 becomes 120, then 60. Armour and its buff are summed first, so 150 + 50 acts like 200.
TEST_F(CastleTest, BlowFormulaAddsTheEnemyBonusThenDividesByArmour) {
    struct Case {
        float armor, armorBuff, damageBuff, hit, loss;
    } cases[] = {
        {0, 0, 0, 100, 100}, {200, 0, 0, 100, 50}, {150, 50, 0, 100, 50}, {0, 0, 50, 100, 150}, {200, 0, 50, 80, 60},
    };
    Begin();
    for (const auto& c : cases) {
        // No frame runs between Begin and these checks, so the heroes' arrival cannot replace the
        // values written here.
        castle->armor = c.armor;
        castle->armorBulf = c.armorBuff;
        EnemyBulf::GetInstance()->damageBulf = c.damageBuff;
        EXPECT_FLOAT_EQ(castle->BlowDamage(c.hit), c.loss) << "armor " << c.armor << " buff " << c.damageBuff;
    }
}

TEST_F(CastleTest, ExactlyZeroIsNotADefeatBelowZeroIs) {
    Begin();
    Seconds(2.0f);
    // Without armour a hit costs its face value, so 100 lands exactly on 0 and the following 0.5
    // is what crosses the line. curBlood is then held at 0 rather than going negative.
    castle->armor = 0;
    castle->SetCurrentBlood(100);
    castle->EnemyAttack(100, 0);
    EXPECT_FLOAT_EQ(castle->curBlood, 0);
    EXPECT_FALSE(castle->isGameOver);
    EXPECT_EQ(play->gameStatus, GameStatus::Play);
    castle->EnemyAttack(0.5f, 0);
    EXPECT_TRUE(castle->isGameOver);
    EXPECT_EQ(play->gameStatus, GameStatus::GameOver);
    EXPECT_FLOAT_EQ(castle->curBlood, 0);
    ASSERT_NE(host->popupLose, nullptr) << "the lose popup opens";
    EXPECT_TRUE(host->popupLose->activeSelf());
    engine::GameObject* first = host->popupLose;
    castle->EnemyAttack(50, 0);
    EXPECT_EQ(host->popupLose, first) << "defeat is decided once";
}

// The buffs are capped at 100 and the row's 1 is added afterwards, so 100 + 50 gives 101. The last
// case expects 66 where a plain sum would give 76, so the parts do not simply add up even below
// the cap.
TEST_F(CastleTest, RegenerationTicksOncePerSecondOfPlayCappedAtOneHundredPlusTheRow) {
    struct Case {
        float heroes, skill, ally, perTick;
    } cases[] = {{0, 0, 0, 1}, {30, 0, 0, 31}, {100, 50, 0, 101}, {60, 30, 40, 101}, {10, 5, 60, 66}};
    Begin(1);
    Seconds(2.0f);
    for (const auto& c : cases) {
        castle->regainBuff = c.heroes;
        castle->regainBuffSkill = c.skill;
        castle->IncreaseAdditionRegenHP(c.ally);
        castle->SetCurrentBlood(100);
        // Restarting the tick counter makes exactly one tick fall into the next second.
        castle->counterTime = 0;
        Seconds(1.0f);
        EXPECT_NEAR(castle->curBlood, 100 + c.perTick, 0.01f) << c.heroes << "+" << c.skill << "+" << c.ally;
    }
    castle->SetCurrentBlood(100);
    play->gameStatus = GameStatus::Pause;
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(castle->curBlood, 100) << "no regeneration outside play";
}

// Shields begin at level 4 with 2 s and gain half a second per level, so level 7 has 3.5 s. Lava
// begins at level 8 and grows by 0.005 per level.
TEST_F(CastleTest, ShieldAndLavaByCastleLevel) {
    const float shield[] = {0, 0, 0, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5};
    const float lava[] = {0, 0, 0, 0, 0, 0, 0, 0.005f, 0.010f, 0.015f};
    for (int level = 1; level <= 10; ++level) {
        EXPECT_FLOAT_EQ(CastleIngameController::ShieldSeconds(level), shield[level - 1]) << "level " << level;
        EXPECT_FLOAT_EQ(CastleIngameController::LavaShare(level), lava[level - 1]) << "level " << level;
    }
}

TEST_F(CastleTest, TheShieldRisesOnceAtFortyPercentAndStopsEveryHit) {
    // Level 4 is the lowest level with a shield.
    Begin(4);
    auto* shieldObj = engine::GameObject::Create("Shield");
    shieldObj->SetActive(false);
    castle->castleShield = shieldObj;
    Seconds(2.0f);
    castle->regainBuff = 0;
    // Starts 10 below the 40% mark, so the row's regain of 4 cannot lift the castle back over it
    // before the shield rises.
    castle->SetCurrentBlood(0.4f * castle->maxCastleBlood - 10);
    castle->counterTime = 0;
    Seconds(1.05f);
    ASSERT_TRUE(castle->isShielded);
    EXPECT_TRUE(shieldObj->activeSelf());
    const float held = castle->curBlood;
    castle->EnemyAttack(500, 0);
    castle->CastleDPSDamage(50, 1);
    Seconds(1.5f);
    // Regeneration goes on behind the shield: one tick falls into this 1.5 s, so the expected
    // value is the held blood plus a single regain.
    EXPECT_FLOAT_EQ(castle->curBlood, held + 1 * (castle->castleLevelRow->regain)) << "hits and ticks remove nothing";
    Seconds(1.0f);
    EXPECT_FALSE(castle->isShielded) << "a level 4 shield lasts 2 s";
    // 10 is far below 40%, so only the once-per-battle rule can keep the shield down.
    castle->SetCurrentBlood(10);
    Seconds(2.0f);
    EXPECT_FALSE(castle->isShielded) << "the shield rises once per battle";
}

TEST_F(CastleTest, DamageOverTimeTicksFloorOfTimePlusOneAndNeverDefeats) {
    Begin();
    Seconds(2.0f);
    castle->regainBuff = 0;
    // A fresh row takes the level's regain out of the count, so the poison-like ticks are the only
    // change to the blood.
    castle->castleLevelRow = std::make_shared<quorvel::battle::CastleLevelupModel>();
    struct Bullet : quorvel::battle::IEnemyProjectile {};
    Bullet b;
    b.damage = 0;
    b.dpsDamage = 10;
    b.dpsTime = 2.5f;
    castle->SetCurrentBlood(1000);
    castle->EnemyAttack(b);
    // Runs past the third tick and leaves time for a fourth, which must not come: floor(2.5) + 1 =
    // 3 ticks of 10.
    Seconds(3.6f);
    EXPECT_FLOAT_EQ(castle->curBlood, 1000 - 30) << "2.5 s gives three ticks";
    castle->SetCurrentBlood(15);
    // The ticks ask for far more than the 15 left. Unlike EnemyAttack, damage over time stops at 0
    // and leaves the battle running.
    castle->CastleDPSDamage(100, 3);
    Seconds(2.2f);
    EXPECT_FLOAT_EQ(castle->curBlood, 0) << "stops at 0";
    EXPECT_FALSE(castle->isGameOver);
}

TEST_F(CastleTest, HeroEntranceTimeline) {
    // No allies: 0.1 + 1 s, the arrival 0.3 s, then 0.5 s before the spawner starts.
    Begin();
    // The steps add up to 1.9 s, so the checks at 1.85 s and 1.95 s close in on that moment from
    // both sides.
    Seconds(1.85f);
    EXPECT_FALSE(castle->isFinishLoad);
    Seconds(0.1f);
    EXPECT_TRUE(castle->isFinishLoad);
}

TEST_F(CastleTest, TheTutorialPresetChangesNothingShared) {
    auto* store = quorvel::battle::CastleManager::GetInstance();
    store->GetCastleData();
    // The preset works with level 10 and an armor of 500. Had it written into the shared table
    // instead of a copy, the last row would no longer hold the value saved here; the hero's levels
    // are guarded the same way.
    const float rowArmor = store->curCastleModel->listLevelUp.back()->armor;
    auto hero = quorvel::data::GameDataManager::GetInstance()->GetMainHero();
    ASSERT_TRUE(hero);
    const int heroLevel = hero->level;
    const int skillLevel = hero->skillList.empty() ? 0 : hero->skillList[0]->level;
    Begin();
    // Set after Begin but before the first frame, so the flag is in place when the castle starts.
    castle->isTutorial = true;
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(castle->castleLevelRow->armor, 500);
    EXPECT_EQ(castle->castleLevel, 10);
    EXPECT_EQ(castle->mainHeroModel->level, 35);
    EXPECT_FLOAT_EQ(store->curCastleModel->listLevelUp.back()->armor, rowArmor);
    EXPECT_EQ(hero->level, heroLevel);
    if (!hero->skillList.empty()) {
        EXPECT_EQ(hero->skillList[0]->level, skillLevel);
    }
    // A blow of 10000 against 150 blood without armour would be fatal; the tutorial holds the
    // castle at 100.
    castle->SetCurrentBlood(150);
    castle->armor = 0;
    castle->EnemyAttack(10000, 0);
    EXPECT_FLOAT_EQ(castle->curBlood, 100) << "the tutorial castle never falls";
}

}  // namespace
}  // namespace battletest

// The campaign bosses on the fixed clock: the golem's stones, laser and
// shield; the thorn's markers, fans and eggs; the tomb keeper's copies and
// jumps; the gnoll's roar; the orc chieftain's war cry and axes.
#include <cmath>
#include <set>
#include <string>

#include "enemies/EnemyFixture.h"
#include "enemies/bosses/BossStoneGolem.h"
#include "enemies/bosses/BossThorn.h"
#include "enemies/bosses/BossTombKeeper.h"
#include "enemies/bosses/EnemyBossGnoll.h"
#include "enemies/bosses/EnemyBossOrcChieftian.h"
#include "enemies/projectiles/BossGolemSkill.h"
#include "enemies/projectiles/GolemStone.h"

namespace quorvel::enemies::testing {
namespace {

// Spawns a boss with clips of known length, runs the fixed clock to just before and just after a
// deadline, and reads the result from the castle's blood, the boss's state or the shared speed
// bonus. Clip lengths take part in the timing, so changing one shifts later deadlines in the same
// test. Waits add up, which is why some are written as sums or differences. The castle begins at
// 10000 and a model made here deals 10, so a plain hit shows as a drop of 10.
class BossTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        RegisterTestProjectile("TestBossShot");
    }
    static data::EnemyModel BossModel(float blood, float speed = 3) {
        auto m = Model(blood, 0, speed, data::EnemyType::Boss);
        m.damage = 10;
        m.atkRate = 1;
        return m;
    }
};

TEST_F(BossTest, GolemThrowsItsFirstStoneAfterTwelvePointEightNineSeconds) {
    auto* golem = Spawn<BossStoneGolem>(BossModel(5000, 0), {0, 6, 0});
    GiveClips(golem, {{"walk", 1}, {"attack", 1}, {"idle", 1}, {"skill1", 1}, {"skill2", 1}, {"skill3", 1}});
    golem->bulletPrefab = "TestBossShot";
    golem->curBigStone = engine::GameObject::Create("Stone", golem->gameObject());
    golem->listPosAtackNomalPos = {engine::Vector3{0.5f, 1, 0}, {0.8f, 2, 0}, {0.3f, 2.5f, 0}};
    // The spawner set it up; it shows on screen now.
    golem->OnBecameVisible();
    Seconds(12.85f);
    EXPECT_FLOAT_EQ(castle->curBlood, 10000);
    EXPECT_TRUE(golem->curBigStone->activeSelf()) << "the stone is in its hand";
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(castle->curBlood, 9990) << "the stone has struck";
    EXPECT_FALSE(golem->curBigStone->activeSelf());

    // Laser eyes begin at 17.6 s: half the clip, then three hits a second apart.
    auto* laser = engine::GameObject::Create("Laser", golem->gameObject());
    golem->bossGolemSkill = laser->AddComponent<BossGolemSkill>();
    laser->SetActive(false);
    // 13.1 s are already spent, so this runs to 19.05 s. Half the clip is over at 18.1 and the
    // first hit comes a second later, at 19.1; the other two fall at 20.1 and 21.1, before the
    // look at 21.15.
    Seconds(17.6f + 0.5f - 13.1f + 0.95f);
    EXPECT_FLOAT_EQ(castle->curBlood, 9990);
    EXPECT_TRUE(laser->activeSelf());
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(castle->curBlood, 9980);
    Seconds(2);
    EXPECT_FLOAT_EQ(castle->curBlood, 9960) << "exactly three laser hits";
    Seconds(3);
    EXPECT_FLOAT_EQ(castle->curBlood, 9960);
    EXPECT_FALSE(laser->activeSelf()) << "the beams switch themselves off";
}

TEST_F(BossTest, GolemShieldHalvesHitsForTwentySecondsAndAPooledGolemComesBackUnshielded) {
    auto* golem = Spawn<BossStoneGolem>(BossModel(5000, 0), {0, 6, 0});
    GiveClips(golem, {{"walk", 1}, {"attack", 1}, {"idle", 1}, {"skill1", 1}, {"skill2", 1}, {"skill3", 1}});
    golem->curskill = 3;
    golem->timeDelay2Attack = 7;
    golem->OnBecameVisible();
    // The throw at 7 s hands over to the skill routine at 9.6 s; 5 s later the
    // shield clip, 1 s long, and the shield is up.
    Seconds(15.8f);
    // The shield goes up at 9.6 + 5 + 1 = 15.6 s, 0.2 s before this look. It comes first because
    // curskill was set to 3. A hit of 100 then costs 50.
    EXPECT_FLOAT_EQ(golem->shield, 0.5f);
    data::HeroDataModel h;
    h.damage = 100;
    golem->AttachByHero(h, {0, 1}, false, false);
    EXPECT_FLOAT_EQ(golem->blood, 4950);
    // SetEnemy begins a pooled boss's next life, so it has to clear what the last one left. No
    // frame runs before the check.
    golem->SetEnemy(BossModel(5000, 0));
    EXPECT_FLOAT_EQ(golem->shield, 0) << "no shield from the last life";
}

TEST_F(BossTest, ThornMarkersAlternateBetweenAllButTheLastAndStayPutWhenThereIsNoOther) {
    auto* thorn = Spawn<BossThorn>(BossModel(5000, 0));
    std::set<int> seen;
    thorn->SetBossPos({{-3, 5}, {3, 5}, {0, 7}});
    // Setting the markers already takes one up, and the first draw has to leave that one too. With
    // index 2 out of the draw and the current marker barred, 0 and 1 alternate.
    int last = thorn->curPos;
    for (int i = 0; i < 50; ++i) {
        thorn->TakeUpMarker();
        EXPECT_NE(thorn->curPos, last) << "never stays on its marker";
        last = thorn->curPos;
        seen.insert(last);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1})) << "the last marker is never drawn";
    EXPECT_FLOAT_EQ(thorn->transform().position().y, 5);

    // Of two markers just index 0 can be drawn, and the boss is on it. Drawing again until the
    // marker changes would never end here.
    thorn->SetBossPos({{-3, 5}, {3, 5}});
    const int stay = thorn->curPos;
    thorn->TakeUpMarker();
    EXPECT_EQ(thorn->curPos, stay) << "no other eligible marker: it stays put";
}

// Counts summons without creating a minion. The comparison adds 1 for enemy id 2 and 0 otherwise,
// so a wrong id shows as too low a count.
struct CountingThorn : BossThorn {
    int minions = 0;
    void SummonMinion(const std::string&, float, float, int enemyId) override { minions += enemyId == 2; }
};

TEST_F(BossTest, ThornFansThenVanishesAfterItsThirdSkillAndItsEggsHatchTenMinions) {
    engine::Templates::Register("TestEgg", [](engine::GameObject& root, bool&) {
        engine::GameObject::Create("Hatching", &root)->SetActive(false);
    });
    auto* thorn = engine::GameObject::Create("Thorn")->AddComponent<CountingThorn>();
    thorn->gameObject()->AddComponent<MoveObject>();
    GiveClips(thorn, {{"attack", 0.6f}, {"idle", 1}, {"skill1", 1}, {"skill2", 1}, {"skill3", 1}});
    thorn->thornBulletPrefab = "TestBossShot";
    thorn->thornEggPrefab = "TestEgg";
    thorn->SetBossPos({{-3, 5}, {3, 5}, {0, 7}});
    thorn->SetEnemy(BossModel(5000, 0));
    thorn->OnBecameVisible();
    Seconds(1.5f);
    EXPECT_LT(castle->curBlood, 10000) << "a fan of five thorns has struck";
    // How many of the five thorns hit is left open; the loss just has to be a multiple of 10.
    EXPECT_FLOAT_EQ(std::fmod(10000 - castle->curBlood, 10), 0) << "each thorn carries the damage";
    // Skills at 5, 11.1 and 17.2 s; 1 s after the third clip ends it vanishes.
    Seconds(19.5f - 1.5f);
    // The third clip ends at 18.2 s and the boss goes at 19.2, so 19.5 s finds it gone. The look
    // at 20.5 s falls inside its four seconds away, and the one at 23.5 s comes just after its
    // return at 23.2.
    EXPECT_EQ(thorn->enemyStatus, Enemy::EnemyStatus::Invisible);
    EXPECT_TRUE(thorn->IsInvisable());
    Seconds(1);
    EXPECT_EQ(thorn->minions, 10) << "the eggs hatch while it is away";
    Seconds(3);
    EXPECT_FALSE(thorn->IsInvisable()) << "back after four seconds";
    EXPECT_EQ(thorn->curskill, 1);
}

TEST_F(BossTest, AVanishedThornIsOutOfPlayAndItsBurnWaitsForItsReturn) {
    auto* thorn = engine::GameObject::Create("Thorn")->AddComponent<CountingThorn>();
    thorn->gameObject()->AddComponent<MoveObject>();
    auto* box = thorn->gameObject()->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    GiveClips(thorn, {{"attack", 0.6f}, {"idle", 1}, {"skill1", 1}, {"skill2", 1}, {"skill3", 1}});
    thorn->thornBulletPrefab = "TestBossShot";
    thorn->SetBossPos({{-3, 5}, {3, 5}, {0, 7}});
    thorn->SetEnemy(BossModel(5000, 0));
    thorn->OnBecameVisible();
    Seconds(17);
    // Set on fire just before it goes: ten ticks of 10.
    auto passive = std::make_shared<data::CharacterPassive>();
    passive->BaseHeroDamagePercent = 10;
    passive->AdditionEffect->Type = data::AdditionEffectType::Burn;
    passive->AdditionEffect->AValue1 = 10;
    auto burning = BlockWithPassive(100, passive);
    thorn->AttachByHero(burning, {0, 1}, false, false);
    while (thorn->enemyStatus != Enemy::EnemyStatus::Invisible) engine.RunFrames(1);
    // Read on the very frame it vanishes, so the burn ticks taken until then are in this value and
    // later ones would show as a difference.
    const float away = thorn->blood;
    EXPECT_FALSE(thorn->GetCollider()->enabled());
    // Nothing reaches it while it is away: burns, projectiles, skills, traps.
    auto h = BlockWithPassive(300, passive);
    // These calls reach the boss directly, without a collision, so switching its collider off is
    // not enough: both AttachByHero overloads and the trap have to respect its absence.
    thorn->AttachByHero(h, {0, 1}, false, false);
    thorn->AttachByHero(h, false);
    thorn->AttackByLarvaTrap(0.5f);
    Seconds(3.5f);
    EXPECT_TRUE(thorn->IsAway());
    EXPECT_FLOAT_EQ(thorn->blood, away) << "no burn tick (and so no number) while away";
    Seconds(1);
    EXPECT_FALSE(thorn->IsAway()) << "back";
    EXPECT_TRUE(thorn->GetCollider()->enabled());
    Seconds(1);
    EXPECT_LT(thorn->blood, away) << "the burn goes on once it is back";
}

TEST_F(BossTest, TombKeeperCopiesCarryAFifthOfATenthAndNoSkills) {
    struct Case {
        float blood, copy;
    };
    engine::Templates::Register("TestTombKeeper", [](engine::GameObject& root, bool&) {
        root.AddComponent<MoveObject>();
        root.AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        root.AddComponent<BossTombKeeper>();
    });
    // The copy's share is not one fixed ratio: 100 gives 10, a tenth, while 1000 gives 50, a
    // twentieth.
    for (const Case c : {Case{100, 10}, Case{1000, 50}}) {
        SCOPED_TRACE(c.blood);
        auto* obj = engine::PoolManager::Get().Spawn(battle::pools::kEnemy, "TestTombKeeper", {0, 4, 0});
        auto* keeper = obj->GetComponent<BossTombKeeper>();
        keeper->selfTemplate = "TestTombKeeper";
        GiveClips(keeper, {{"walk", 1},
                           {"skill1", 1},
                           {"skill2", 1},
                           {"skill3", 1},
                           {"attack", 1},
                           {"jump_up", 0.5f},
                           {"jump_down", 0.5f},
                           {"idle", 1}});
        keeper->counterTimeSkills = 0;  // no jumps in this case
        keeper->SetEnemy(BossModel(c.blood, 0));
        keeper->counterTimeSkills = 0;
        // Counted with the keeper already out, so the difference is its copies alone.
        const int before = engine::PoolManager::Get().SpawnedCount(battle::pools::kEnemy);
        engine.RunFrames(1);  // shows on screen
        Seconds(20 + 1 + 1.2f);
        EXPECT_EQ(engine::PoolManager::Get().SpawnedCount(battle::pools::kEnemy) - before, 2);
        for (auto* k :
             engine::PoolManager::Get().PoolRoot(battle::pools::kEnemy)->GetComponentsInChildren<BossTombKeeper>()) {
            // The original sits under the same pool root with its full blood, so it is skipped
            // here and returned after the loop. Copies go back now, before the next case searches
            // the pool.
            if (!k->isClone) continue;
            EXPECT_FLOAT_EQ(k->blood, c.copy);
            EXPECT_EQ(k->curEnemy.maxcoinRefund, 0);
            engine::PoolManager::Get().Despawn(k->gameObject());
        }
        engine::PoolManager::Get().Despawn(obj);
    }
}

TEST_F(BossTest, TombKeeperJumpsOnlyOnceSeenAndCannotBeHitInTheAir) {
    auto* keeper = Spawn<BossTombKeeper>(BossModel(3000, 0), {0, 4, 0});
    GiveClips(keeper, {{"walk", 1},
                       {"attack", 1},
                       {"idle", 1},
                       {"skill1", 1},
                       {"skill2", 1},
                       {"skill3", 1},
                       {"jump_up", 0.5f},
                       {"jump_down", 0.5f}});
    keeper->OnBecameVisible();
    // The jump starts at about 15 s and takes 0.5 s up and 0.5 s down. At 15.2 s the boss is in
    // the air, at 15.8 it is already at the castle, and by 16.5 it can be hit again and has dealt
    // its first blow.
    Seconds(14.9f);
    EXPECT_TRUE(keeper->GetCollider()->enabled());
    Seconds(0.3f);
    EXPECT_TRUE(keeper->isAtackNormal);
    EXPECT_FALSE(keeper->GetCollider()->enabled()) << "airborne";
    Seconds(0.6f);
    EXPECT_NEAR(keeper->transform().position().y, castleObj->transform().position().y + 0.5f, 1e-3) << "on the castle";
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(castle->curBlood, 9990);
    EXPECT_TRUE(keeper->GetCollider()->enabled());
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(castle->curBlood, 9980) << "two blows per jump";
}

TEST_F(BossTest, GnollRoarsOnceBetweenElevenAndSixteenSeconds) {
    auto* gnoll = Spawn<EnemyBossGnoll>(BossModel(2000, 0));
    GiveClips(gnoll, {{"walk", 1}, {"roar", 1.5f}, {"idle", 1}});
    Seconds(10.95f);
    EXPECT_FALSE(gnoll->HasRoared());
    Seconds(6.1f);
    EXPECT_TRUE(gnoll->HasRoared());
    // The mover may be enabled and moving only while the status is Moving; otherwise the boss
    // would slide along during its roar or idle.
    EXPECT_FALSE(gnoll->mover()->enabled() && gnoll->mover()->isMove &&
                 gnoll->enemyStatus != Enemy::EnemyStatus::Moving);
}

TEST_F(BossTest, OrcWarCryDoublesEverySpeedAndItsDeathWithdrawsIt) {
    auto* orc = Spawn<EnemyBossOrcChieftian>(BossModel(3000, 0), {0, 6, 0});
    GiveClips(orc, {{"walk", 1}, {"war_cry", 2}, {"throw", 1}, {"attack", 1}, {"idle", 1}});
    orc->_axeProjectilePrefab = "TestBossShot";
    Seconds(14.1f);
    EXPECT_EQ(orc->enemyStatus, Enemy::EnemyStatus::Attack) << "the war cry begins at 14 s";
    // The cry lasts from 14 to 16 s and grants its bonus half way, at 15. The bonus ends at 19 s,
    // and the next look comes at 19.2.
    Seconds(1);
    EXPECT_FLOAT_EQ(battle::EnemyBulf::GetInstance()->speedBulf, 100);
    Seconds(1 + 3.1f);
    EXPECT_FLOAT_EQ(battle::EnemyBulf::GetInstance()->speedBulf, 0) << "3 s after the cry";
    // Every later skill throws two axes 3.2 apart.
    const float before = castle->curBlood;
    Seconds(5);
    // An axe deals 10 x 1.5 = 15. Exactly 30 also means that just one pair struck in these five
    // seconds.
    EXPECT_FLOAT_EQ(before - castle->curBlood, 30) << "two axes of 1.5 times the damage";

    auto* second = Spawn<EnemyBossOrcChieftian>(BossModel(3000, 0), {2, 6, 0});
    GiveClips(second, {{"walk", 1}, {"war_cry", 2}, {"idle", 1}});
    Seconds(15.1f);
    // It is 100 and not 200 because the first chieftain, still in play, now throws axes and holds
    // no bonus.
    ASSERT_FLOAT_EQ(battle::EnemyBulf::GetInstance()->speedBulf, 100);
    second->DestroyEnemy();
    // No frame runs after the death, so DestroyEnemy itself has to take the bonus back; a routine
    // waiting to do so would be too late.
    EXPECT_FLOAT_EQ(battle::EnemyBulf::GetInstance()->speedBulf, 0) << "a dead chieftain's cry ends with it";
}

TEST_F(BossTest, OrcWarCryBrokenOffByAStunTakesItsSpeedBonusBack) {
    auto* orc = Spawn<EnemyBossOrcChieftian>(BossModel(3000, 0), {0, 6, 0});
    GiveClips(orc, {{"walk", 1}, {"war_cry", 2}, {"throw", 1}, {"attack", 1}, {"idle", 1}});
    Seconds(14 + 1.1f);
    ASSERT_FLOAT_EQ(battle::EnemyBulf::GetInstance()->speedBulf, 100) << "half way through the cry";
    ASSERT_TRUE(orc->HoldsSpeedBonus());
    orc->BossStun(2);  // bosses shrug off an ordinary stun
    Seconds(1);
    EXPECT_FLOAT_EQ(battle::EnemyBulf::GetInstance()->speedBulf, 0) << "the cry ends where it was broken off";
    EXPECT_FALSE(orc->HoldsSpeedBonus());
    Seconds(3);
    // At 19.1 s the stun is over and so is the time, 19 s, at which an unbroken cry gives its
    // bonus back. Taking it back a second time would show here as -100.
    EXPECT_FLOAT_EQ(battle::EnemyBulf::GetInstance()->speedBulf, 0);
}

TEST_F(BossTest, OrcSkillClockRunsOutFiveSecondsAfterASkillToTheFrame) {
    // 0.02 s steps: 250 of them are 5 s, and 300 frames at 60 a second.
    auto* orc = Spawn<EnemyBossOrcChieftian>(BossModel(3000, 0), {0, 6, 0});
    GiveClips(orc, {{"walk", 1}, {"war_cry", 2}, {"throw", 1}, {"attack", 1}, {"idle", 1}});
    orc->_axeProjectilePrefab = "TestBossShot";
    // The limits of 1200 and 600 frames, 20 s and 10 s, make the checks fail instead of letting
    // the loops hang if the clock never starts or never runs out.
    int frames = 0;
    while (orc->_skillTimer <= 0 && frames < 1200) {
        engine.RunFrames(1);
        ++frames;
    }
    ASSERT_FLOAT_EQ(orc->_skillTimer, 5) << "the war cry set the clock";
    // 14 s are 700 steps, and the clock is set on step 701, at 14.02 s. 841 frames reach only
    // 14.017 s, so frame 842 is the first to run that step.
    EXPECT_EQ(frames, 14 * 60 + 2) << "after the 14 s wait, on the step after it ran out";
    frames = 0;
    while (orc->_skillTimer > 0 && frames < 600) {
        engine.RunFrames(1);
        ++frames;
    }
    // A rounding remainder after 250 subtractions of 0.02 could hold the clock just above zero for
    // one more step, which would show here as 301 frames.
    EXPECT_EQ(frames, 300);
}

TEST_F(BossTest, AStoneWithAHitEffectLingersAtTheCastleThenGoesBack) {
    engine::Templates::Register("TestStone", [](engine::GameObject& root, bool&) {
        auto* stone = root.AddComponent<GolemStone>();
        stone->_useHitEffect = true;
        stone->_hitDuration = 0.5f;
        stone->_hitEffect = engine::GameObject::Create("Hit", &root);
        stone->_hitEffect->SetActive(false);
        root.AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    });
    auto* obj = engine::PoolManager::Get().Spawn(battle::pools::kBullet, "TestStone", {0, 0, 0});
    auto* stone = obj->GetComponent<GolemStone>();
    stone->SetDirection({0, -1, 0});
    stone->damage = 25;
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(castle->curBlood, 9975);
    EXPECT_TRUE(stone->isHit);
    const float y = obj->transform().position().y;
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(obj->transform().position().y, y) << "it stops at once";
    EXPECT_TRUE(stone->_hitEffect->activeSelf());
    // The hit falls within the first 0.1 s and the effect lasts 0.5 s, so the stone is due back by
    // about 0.6 s: still out at this look, at 0.4 s, and gone at 0.7.
    EXPECT_EQ(BulletsOut(), 1);
    Seconds(0.3f);
    EXPECT_EQ(BulletsOut(), 0);
}

}  // namespace
}  // namespace quorvel::enemies::testing

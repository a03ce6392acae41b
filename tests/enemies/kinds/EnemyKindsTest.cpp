// The regular and further enemy kinds: the gargoyle's undying rage, the
// ghoul's skill immunity, the giant spider's young, the orc rider's charge,
// the thorn's range, the bandit's hiding, the harpy's dives, the lizard
// rider's dodge and the sand warrior's single revive.
#include <algorithm>
#include <string>
#include <vector>

#include "../EnemyFixture.h"
#include "enemies/kinds/EnemyBandit.h"
#include "enemies/kinds/EnemyChildSpider.h"
#include "enemies/kinds/EnemyGargoyle.h"
#include "enemies/kinds/EnemyGhoul.h"
#include "enemies/kinds/EnemyGiantSpider.h"
#include "enemies/kinds/EnemyHarpy.h"
#include "enemies/kinds/EnemyLizardRider.h"
#include "enemies/kinds/EnemyOrcRider.h"
#include "enemies/kinds/EnemySandWarrior.h"
#include "enemies/kinds/EnemyThorn.h"

namespace quorvel::enemies::testing {
namespace {

// Plays single enemies through short scripted fights and checks blood, status, position and
// reported deaths. A test spawns its enemy from a model, strikes it with a hero data block or lets
// it walk, and steps the engine to just before or just after the moment a rule should change.
// Calling SetEnemy again stands for reuse from the pool, so several tests end by checking that the
// state of the last life is gone. Distances are measured to a castle at y -6, and a model speed of
// 10 covers one unit a second.
class EnemyKindsTest : public EnemyFixture {
protected:
    // Carries nothing but damage of the caller's choosing; a test that needs a slow or another
    // effect sets those fields itself afterwards.
    static data::HeroDataModel Hit(float damage) {
        data::HeroDataModel h;
        h.damage = damage;
        return h;
    }
};

// Follows one gargoyle through a whole life. From 600 a hit of 150 is taken in full, while the
// next one, which would leave 350 of 1000, starts the rage instead of hurting. The time checks at
// 2.9 and 3.1 seconds bracket the end of the immortality.
TEST_F(EnemyKindsTest, GargoyleTurnsImmortalOnceWhenBadlyHurt) {
    auto* g = Spawn<EnemyGargoyle>(Model(1000));
    g->blood = 600;
    auto h = Hit(150);
    g->AttachByHero(h, {0, 1}, false, false);
    EXPECT_FLOAT_EQ(g->blood, 450);
    h.damage = 100;
    g->AttachByHero(h, {0, 1}, false, false);
    EXPECT_FLOAT_EQ(g->blood, 450) << "the hit that starts the rage is dropped";
    EXPECT_TRUE(g->_ActiveImortal);
    Seconds(2.9f);
    g->AttachByHero(h, true);
    EXPECT_FLOAT_EQ(g->blood, 450) << "immortal for three seconds";
    Seconds(0.2f);
    EXPECT_FALSE(g->_ActiveImortal);
    g->AttachByHero(h, {0, 1}, false, false);
    // Two hits of 100 take 450 down to 250, well past the point where the rage began before, so a
    // second rage would show up as missing damage.
    g->AttachByHero(h, {0, 1}, false, false);
    EXPECT_FLOAT_EQ(g->blood, 250) << "never immortal again this life";

    // A second gargoyle is needed here because the first has already spent its rage; 400 damage
    // against 300 blood must kill and not be dropped.
    auto* lethal = Spawn<EnemyGargoyle>(Model(1000));
    lethal->blood = 300;
    h.damage = 400;
    lethal->AttachByHero(h, {0, 1}, false, false);
    EXPECT_TRUE(lethal->IsDead()) << "a lethal hit never starts the rage";

    g->SetEnemy(Model(1000));
    EXPECT_EQ(g->_ActiveImortalCount, 0) << "a new life may rage again";
}

TEST_F(EnemyKindsTest, AnImmortalGargoyleGlowsDarkInTheImmortalColourAndThenLooksItself) {
    auto* g = Spawn<EnemyGargoyle>(Model(1000));
    GiveClips(g, {{"walk", 1}});
    // The skeleton has two colours: the tint, and the black that colours its dark parts. The rage
    // may touch the second one alone, so both are compared.
    const engine::Color own{0, 0, 0, 255};
    EXPECT_EQ(g->skeletonAnimation->black, own);
    g->blood = 400;
    auto h = Hit(100);
    g->AttachByHero(h, {0, 1}, false, false);
    ASSERT_TRUE(g->_ActiveImortal);
    EXPECT_EQ(g->skeletonAnimation->black, game->_colorSettings.EnemyImmortalColor);
    EXPECT_EQ(g->skeletonAnimation->tint, game->_colorSettings.EnemyDefaultColor) << "its colours stay; its darks glow";
    Seconds(3.1f);
    EXPECT_EQ(g->skeletonAnimation->black, own);
    // Pooled while glowing, it comes back with its own look.
    g->SetEnemy(Model(1000));
    // SetEnemy has just cleared the rage count, so the same wound starts a second glow. The next
    // SetEnemy comes with no frame in between, which means the reset itself must restore the
    // colour, not the timer.
    g->blood = 400;
    g->AttachByHero(h, {0, 1}, false, false);
    g->SetEnemy(Model(1000));
    EXPECT_EQ(g->skeletonAnimation->black, own);
}

// Sends the same block in by three routes. The call with a bare true is a skill hit, and in the
// longer call the first flag marks a skill projectile; the ghoul must ignore the damage of both.
// The last call clears that flag and takes 500 down to 400.
TEST_F(EnemyKindsTest, GhoulShrugsOffSkillDamageButNotItsEffects) {
    auto* ghoul = Spawn<EnemyGhoul>(Model(500));
    ghoul->_ignoreSkillDamage = true;
    auto h = Hit(100);
    h.percentEffect = 100;
    // The slow travels in the same block as the damage, so a ghoul that dropped the whole hit
    // would fail the slow check.
    h.slow = 40;
    h.timeSlow = 2;
    ghoul->AttachByHero(h, true);
    EXPECT_FLOAT_EQ(ghoul->blood, 500);
    EXPECT_FLOAT_EQ(ghoul->mover()->slowDownPercent, 40) << "still slowed by the skill";
    ghoul->AttachByHero(h, {0, 1}, true, false);
    EXPECT_FLOAT_EQ(ghoul->blood, 500) << "skill projectiles leave it untouched";
    ghoul->AttachByHero(h, {0, 1}, false, false);
    EXPECT_FLOAT_EQ(ghoul->blood, 400) << "normal projectiles hurt it";
}

TEST_F(EnemyKindsTest, GiantSpiderDiesIntoThreeYoungAndReportsItsDeathOnce) {
    engine::Templates::Register("TestYoung", [](engine::GameObject& root, bool&) {
        root.AddComponent<MoveObject>();
        root.AddComponent<engine::BoxCollider2D>()->isTrigger = true;
        root.AddComponent<EnemyChildSpider>();
    });
    // This template builds an object without an EnemyChildSpider, so the spider dies with young
    // that cannot be set up. Its own death must be reported all the same, exactly once.
    engine::Templates::Register("TestBrokenYoung", [](engine::GameObject&, bool&) {});
    for (const char* young : {"TestYoung", "TestBrokenYoung"}) {
        SCOPED_TRACE(young);
        auto* spider = Spawn<EnemyGiantSpider>(Model(600), {3, 2, 0});
        spider->_childSpider = young;
        int deaths = 0;
        spider->OnEnemyDieing.Connect([&](battle::IEnemy*) { ++deaths; });
        // Spawns are compared as a difference, because the enemy pool already holds the spider
        // and, in the second round, whatever the first round left there.
        const int before = engine::PoolManager::Get().SpawnedCount(battle::pools::kEnemy);
        auto h = Hit(10000);
        spider->AttachByHero(h, {0, 1}, false, true);
        EXPECT_EQ(deaths, 1) << "the spider's own death is always reported";
        if (std::string(young) == "TestYoung") {
            auto* pool = engine::PoolManager::Get().PoolRoot(battle::pools::kEnemy);
            ASSERT_NE(pool, nullptr);
            EXPECT_EQ(engine::PoolManager::Get().SpawnedCount(battle::pools::kEnemy) - before, 3);
            std::vector<float> xs;
            for (auto* child : pool->GetComponentsInChildren<EnemyChildSpider>()) {
                // Each young gets a tenth of the parent's 600 blood.
                EXPECT_FLOAT_EQ(child->blood, 60);
                xs.push_back(child->transform().position().x);
            }
            // The order of children under the pool is not part of the rule, so the positions are
            // sorted first. A spider at x 3 leaves young at 2, 3 and 4, one unit apart.
            std::sort(xs.begin(), xs.end());
            EXPECT_EQ(xs, (std::vector<float>{2, 3, 4}));
            engine.RunFrames(1);
            EXPECT_EQ(pool->GetComponentsInChildren<EnemyChildSpider>()[0]->gameObject()->name,
                      EnemyChildSpider::kObjectName);
        }
    }
}

// The extra speed is added to the normal one: 10 and 20 together make three units a second, so one
// second takes the rider from 9 to 6. After three more seconds it must have dropped the charge at
// a height of 0 or lower, and the last second then covers a single unit.
TEST_F(EnemyKindsTest, OrcRiderChargesUntilItNearsTheCastle) {
    auto m = Model(500, 0, 10);
    m.extraHighSpeed = 20;
    auto* rider = Spawn<EnemyOrcRider>(m, {0, 9, 0});  // 15 above the castle
    Seconds(1);
    EXPECT_NEAR(rider->transform().position().y, 6, 0.06f);
    Seconds(3);
    EXPECT_FALSE(rider->mover()->UseHighSpeed);
    const float y = rider->transform().position().y;
    EXPECT_LE(y, 0.05f);
    Seconds(1);
    EXPECT_NEAR(y - rider->transform().position().y, 1, 0.05f) << "back at its own speed";
}

TEST_F(EnemyKindsTest, ThornStopsAtItsRangeAndShootsEveryInterval) {
    RegisterTestProjectile("TestThornShot");
    auto m = Model(500, 0, 20);
    m.atkRange = 12;
    m.atkRate = 2;
    auto* thorn = Spawn<EnemyThorn>(m, {0, 10, 0});
    thorn->thornBulletPrefab = "TestThornShot";
    Seconds(2.1f);
    EXPECT_EQ(thorn->enemyStatus, Enemy::EnemyStatus::Attack);
    EXPECT_NEAR(thorn->transform().position().y, 6, 0.05f) << "12 above the castle";
    EXPECT_FALSE(thorn->mover()->enabled());
    Seconds(0.2f);  // thorns fly 125 units a second: each has struck by now
    // Damage is measured from here and not from full blood, so the count doesn't depend on how
    // many shots the first moments held. Two seconds at two shots a second and 10 each give 40.
    const float before = castle->curBlood;
    EXPECT_LT(before, 10000.0f);
    Seconds(2);
    EXPECT_FLOAT_EQ(before - castle->curBlood, 40) << "one thorn of 10 every half second";
    EXPECT_EQ(BulletsOut(), 0) << "struck thorns go back to the pool";
}

TEST_F(EnemyKindsTest, BanditHidesUntilNearTheCastleOrHit) {
    auto* far = Spawn<EnemyBandit>(Model(500, 0, 40), {0, 14, 0});  // 20 away
    // Speed 0 keeps this one 20 units away, so nothing but the hit can reveal it.
    auto* hit = Spawn<EnemyBandit>(Model(500, 0, 0), {3, 14, 0});
    EXPECT_TRUE(far->IsInvisable());
    Seconds(1);
    EXPECT_TRUE(far->IsInvisable()) << "16 away";
    // At four units a second the other bandit has covered 8.4 units after 2.1 seconds, which
    // leaves it under 12 from the castle.
    Seconds(1.1f);
    EXPECT_FALSE(far->IsInvisable()) << "12 away";
    auto h = Hit(10);
    hit->AttachByHero(h, true);
    EXPECT_FALSE(hit->IsInvisable());
    hit->SetEnemy(Model(500));
    EXPECT_TRUE(hit->IsInvisable()) << "hidden again when reused";
}

// An attack rate of 5 would land many blows in these five seconds if the common attack loop ran.
// The dive has its own cycle of 3.2 seconds plus the 0.8 second clip, so exactly 4 seconds
// separate the first blow from the second.
TEST_F(EnemyKindsTest, HarpyDivesOncePerCycleWhateverItsAttackRate) {
    auto m = Model(500, 0, 60);
    m.atkRate = 5;
    m.damage = 10;
    auto* harpy = Spawn<EnemyHarpy>(m, {0, -0.5f, 0});
    GiveClips(harpy, {{"walk", 1}, {"attack", 0.8f}});
    engine.RunFrames(2);
    EXPECT_TRUE(harpy->ReachedAttack());
    Seconds(0.6f + 0.5f);
    EXPECT_FLOAT_EQ(castle->curBlood, 9990) << "one blow at the bottom of the dive";
    Seconds(4);  // one cycle is 3.2 s + the attack clip
    EXPECT_FLOAT_EQ(castle->curBlood, 9980);
    EXPECT_FALSE(harpy->IsAttackingCastle()) << "the castle-attack loop never runs";
}

// Rolls a thousand hits per dodge value and counts those that leave the blood unchanged. The three
// ways of taking damage alternate, so one that skipped the dodge would pull the rate down: at 30
// percent to about 0.2, below the lower bound, and at 100 percent to about two thirds.
TEST_F(EnemyKindsTest, LizardRiderDodgesByOnePercentScale) {
    struct Case {
        float dodge;
        double low, high;
    };
    for (const Case c : {Case{0, 0, 0}, Case{30, 0.25, 0.35}, Case{100, 1, 1}}) {
        SCOPED_TRACE(c.dodge);
        // A million blood outlasts the thousand hits, and a float still holds each whole number of
        // that size exactly, so losing a single point is visible.
        auto* rider = Spawn<EnemyLizardRider>(Model(1e6f));
        rider->_dodgePercent = c.dodge;
        int dodged = 0;
        const int n = 1000;
        data::CharacterPassive p;
        p.BaseHeroDamagePercent = 100;
        p.AdditionEffect->Type = data::AdditionEffectType::Critical;
        for (int i = 0; i < n; ++i) {
            auto h = Hit(1);
            const float before = rider->blood;
            switch (i % 3) {
                case 0: rider->AttachByHero(h, {0, 1}, false, true); break;
                case 1: rider->AttachByHero(h, true); break;
                default: rider->TakeDamage(0, 1, {0, 1}, p, "No Info"); break;
            }
            dodged += rider->blood == before;
        }
        EXPECT_GE(dodged / double(n), c.low);
        EXPECT_LE(dodged / double(n), c.high);
    }
}

TEST_F(EnemyKindsTest, SandWarriorRevivesOnceAndIsReportedOnce) {
    auto* warrior = Spawn<EnemySandWarrior>(Model(300));
    int deaths = 0;
    warrior->OnEnemyDieing.Connect([&](battle::IEnemy*) { ++deaths; });
    auto h = Hit(1000);
    warrior->AttachByHero(h, {0, 1}, false, false);
    EXPECT_TRUE(warrior->IsDead());
    EXPECT_EQ(deaths, 0);
    Seconds(1.95f);
    EXPECT_TRUE(warrior->IsDead());
    Seconds(0.5f);
    EXPECT_EQ(warrior->enemyStatus, Enemy::EnemyStatus::Revive);
    Seconds(0.1f);
    EXPECT_EQ(warrior->enemyStatus, Enemy::EnemyStatus::Moving);
    EXPECT_FLOAT_EQ(warrior->blood, 100);
    EXPECT_TRUE(warrior->GetCollider()->enabled());
    warrior->AttachByHero(h, {0, 1}, false, false);
    EXPECT_EQ(deaths, 1);
    Seconds(3);
    EXPECT_TRUE(warrior->IsDead()) << "the second death is final";
    EXPECT_EQ(deaths, 1);
    warrior->SetEnemy(Model(300));
    EXPECT_FALSE(warrior->IsRevived());
}

// A burn that outlived the death could eat the restored blood or kill the warrior again, so the
// test sets it alight before the lethal hit and then watches eight seconds frame by frame.
TEST_F(EnemyKindsTest, ASandWarriorKilledWhileBurningRisesOnceAndItsBurnEndsWithTheDeath) {
    auto* warrior = Spawn<EnemySandWarrior>(Model(300));
    int deaths = 0;
    warrior->OnEnemyDieing.Connect([&](battle::IEnemy*) { ++deaths; });
    auto passive = std::make_shared<data::CharacterPassive>();
    passive->BaseHeroDamagePercent = 10;
    passive->AdditionEffect->Type = data::AdditionEffectType::Burn;
    passive->AdditionEffect->AValue1 = 10;
    auto burning = BlockWithPassive(100, passive);
    warrior->AttachByHero(burning, {0, 1}, false, false);
    ASSERT_FALSE(warrior->Debuffs().empty()) << "it burns";
    auto h = Hit(1000);
    warrior->AttachByHero(h, {0, 1}, false, false);
    EXPECT_TRUE(warrior->IsDead());
    EXPECT_TRUE(warrior->Debuffs().empty()) << "the death put the fire out";
    int rises = 0;
    // Starts as down because the warrior has just been killed. Rising still counts as down, so the
    // step from dead to reviving to walking adds one rise and not two.
    bool down = true;
    for (int f = 0; f < 60 * 8; ++f) {
        engine.RunFrames(1);
        const bool nowDown = warrior->IsDead() || warrior->enemyStatus == Enemy::EnemyStatus::Revive;
        if (down && !nowDown) ++rises;
        down = nowDown;
    }
    EXPECT_EQ(rises, 1);
    EXPECT_FLOAT_EQ(warrior->blood, 100) << "up with a third, no burn eating it";
    warrior->AttachByHero(h, {0, 1}, false, false);
    Seconds(4);
    EXPECT_TRUE(warrior->IsDead());
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace quorvel::enemies::testing

// The enemy base: the hit rules (armour, auras, shield, criticals, the debuff
// factor, the DPS meter), burn and poison ticks, knock-back, the castle-attack
// loop, stuns, the single death and the reset of a pooled enemy.
#include <cmath>
#include <memory>

#include "enemies/EnemyFixture.h"
#include "enemies/base/EnemyBuff.h"
#include "engine/render/Camera.h"

namespace quorvel::enemies::testing {
namespace {

using battle::BuffInfo;
using battle::BuffType;
using battle::BuffValueType;

class EnemyTest : public EnemyFixture {};

// One row holds the hero's side, the enemy's side, the blood lost and the metered damage. The
// meter counts bonus, critical and debuff, but neither armour nor shield. Armour divides by 1 +
// armour / 200: a critical of 150 is metered as 150, and against armour 100 costs 150 / 1.5 = 100
// blood.
struct ProjectileCase {
    const char* name;
    float damage, bonus, critRate, crit, armor, auraPercent, shield, debuf;
    float expectedLoss, expectedMeter;
};

TEST_F(EnemyTest, ProjectileHitTable) {
    const ProjectileCase cases[] = {
        {"plain armour 100", 100, 0, 0, 0, 100, 0, 0, 0, 66.6667f, 100},
        {"critical +50 %", 100, 0, 100, 50, 100, 0, 0, 0, 100, 150},
        {"bonus damage adds before armour", 80, 20, 0, 0, 0, 0, 0, 0, 100, 100},
        {"armour aura +50 % of 100", 100, 0, 0, 0, 100, 50, 0, 0, 100 / 1.75f, 100},
        {"half shield", 100, 0, 0, 0, 0, 0, 0.5f, 0, 50, 100},
        {"battle-wide debuff 20 %", 100, 0, 0, 0, 0, 0, 0, 20, 80, 80},
        {"armour 200 halves", 100, 0, 0, 0, 200, 0, 0, 0, 50, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The meter and the debuff live in shared objects, so each row sets both again before its
        // hit.
        shell::HeroStatManager::GetInstance()->totolDamage = 0;
        battle::EnemyBulf::GetInstance()->damageDebuf = c.debuf;
        Enemy* e = Spawn(Model(1000, c.armor));
        e->shield = c.shield;
        auto aura = engine::GameObject::Create("Aura");
        aura->tag = battle::tags::kEnemyBuff;
        auto* buff = aura->AddComponent<EnemyBuff>();
        buff->BuffInfo->EnemyId = 3;
        buff->BuffInfo->ValueType = BuffValueType::Percent;
        buff->BuffInfo->BuffValue = c.auraPercent;
        auto* auraBox = aura->AddComponent<engine::BoxCollider2D>();
        // No frame runs in this test, so the physics reports no contact and the handler is called
        // by hand.
        if (c.auraPercent > 0) {
            e->OnTriggerEnter2D(auraBox);
            e->OnTriggerEnter2D(auraBox);  // a second aura of the same source counts once
        }
        data::HeroDataModel h;
        h.damage = c.damage;
        h.bonusDamage = c.bonus;
        // A rate of 0 or 100 leaves nothing to chance, so the table does not depend on the seed.
        h.CritRate = c.critRate;
        h.crit = c.crit;
        e->AttachByHero(h, {0, 1}, false, false);
        EXPECT_NEAR(1000 - e->blood, c.expectedLoss, 0.01f);
        EXPECT_EQ(shell::HeroStatManager::GetInstance()->totolDamage, static_cast<int64_t>(c.expectedMeter));
    }
}

TEST_F(EnemyTest, AuraStacksAreCountedPerEnemy) {
    Enemy* a = Spawn(Model(100, 100));
    Enemy* b = Spawn(Model(100, 100));
    auto* aura = engine::GameObject::Create("Aura");
    aura->tag = battle::tags::kEnemyBuff;
    auto* buff = aura->AddComponent<EnemyBuff>();
    buff->BuffInfo->EnemyId = 9;
    buff->BuffInfo->BuffValue = 40;
    auto* box = aura->AddComponent<engine::BoxCollider2D>();

    a->OnTriggerEnter2D(box);
    a->OnTriggerEnter2D(box);
    b->OnTriggerEnter2D(box);
    // The count tells how many overlaps are still open, not how strong the aura is. With two
    // entries the armour is 140, not 180, and it drops back once the count reaches zero.
    EXPECT_EQ(a->BuffStack(*buff->BuffInfo), 2);
    EXPECT_EQ(b->BuffStack(*buff->BuffInfo), 1);
    EXPECT_EQ(buff->BuffInfo->Stack, 1) << "the shared record is never changed";

    b->OnTriggerExit2D(box);
    EXPECT_FLOAT_EQ(b->CurrentArmor(), 100) << "b left its only aura";
    EXPECT_FLOAT_EQ(a->CurrentArmor(), 140) << "b leaving never changes a";
    a->OnTriggerExit2D(box);
    EXPECT_FLOAT_EQ(a->CurrentArmor(), 140) << "a still stands in one aura";
    a->OnTriggerExit2D(box);
    EXPECT_FLOAT_EQ(a->CurrentArmor(), 100);
    EXPECT_TRUE(a->Buffs().empty());
}

TEST_F(EnemyTest, EveryEntryHonoursTheShield) {
    // Each hit gets a fresh enemy with half a shield and enough blood to survive, and the blood
    // lost is returned.
    auto lossWith = [&](auto hit) {
        Enemy* e = Spawn(Model(10000));
        e->shield = 0.5f;
        hit(*e);
        return 10000 - e->blood;
    };
    data::HeroDataModel h;
    h.damage = 100;
    EXPECT_NEAR(lossWith([&](Enemy& e) { e.AttachByHero(h, true); }), 50, 1e-3);
    // The third argument is a percentage of the damage: 50 % of 100 is 50, and the shield halves
    // it to 25.
    EXPECT_NEAR(lossWith([&](Enemy& e) { e.AttachByHero(h, true, 50.0f); }), 25, 1e-3);
    EXPECT_NEAR(lossWith([&](Enemy& e) { e.OnHitDamage(100, 0, 0); }), 50, 1e-3);
    // The trap takes a share of the blood: 5 % of 10000 is 500, halved by the shield.
    EXPECT_NEAR(lossWith([&](Enemy& e) { e.AttackByLarvaTrap(0.05f); }), 250, 1e-3);
}

TEST_F(EnemyTest, LavaTrapTakesAFifthFromBosses) {
    Enemy* regular = Spawn(Model(1000));
    Enemy* boss = Spawn(Model(1000, 0, 10, data::EnemyType::Boss));
    regular->AttackByLarvaTrap(0.05f);
    boss->AttackByLarvaTrap(0.05f);
    // 5 % of 1000 is 50 for a regular enemy; a boss loses a fifth of that, 10.
    EXPECT_FLOAT_EQ(regular->blood, 950);
    EXPECT_FLOAT_EQ(boss->blood, 990);
}

TEST_F(EnemyTest, BurnTicksEverySecondAndARefreshRestartsIt) {
    Enemy* e = Spawn(Model(1000));
    auto passive = std::make_shared<data::CharacterPassive>();
    // Each burn tick deals 20 % of the hit's damage, so 20 for a hit of 100, and the burn lasts
    // three seconds.
    passive->BaseHeroDamagePercent = 20;
    passive->AdditionEffect->Type = data::AdditionEffectType::Burn;
    passive->AdditionEffect->AValue1 = 3;
    data::HeroDataModel h = BlockWithPassive(100, passive);
    e->AttachByHero(h, {0, 1}, false, false);
    EXPECT_FLOAT_EQ(e->blood, 900);
    // Seconds rounds to whole frames: 0.98 s is 59 frames, one short of the first tick. The next 3
    // frames cross it.
    Seconds(0.98f);
    EXPECT_FLOAT_EQ(e->blood, 900) << "no tick before a full second";
    Seconds(0.05f);
    EXPECT_FLOAT_EQ(e->blood, 880);
    Seconds(1);
    EXPECT_FLOAT_EQ(e->blood, 860);
    // A second hit restarts the full three seconds at the new value.
    h.damage = 50;
    e->AttachByHero(h, {0, 1}, false, false);
    EXPECT_FLOAT_EQ(e->blood, 810);
    Seconds(3.05f);
    // Three ticks at 20 % of 50 take 30 from 810. Had the first burn gone on beside the new one,
    // its last tick of 20 would show as well.
    EXPECT_FLOAT_EQ(e->blood, 780);
    Seconds(2);
    EXPECT_FLOAT_EQ(e->blood, 780) << "the burn is over";
    EXPECT_TRUE(e->Debuffs().empty());
}

TEST_F(EnemyTest, BurnTicksOnTheFrameEachSecondIsUp) {
    // Counted on the game clock: 60 frames a tick at 60 a second, 300 in slow motion.
    struct Case {
        float scale;
        // This is 60 divided by the time scale, so at 1.5 a game second passes in 40 frames.
        int framesPerTick;
    } cases[] = {{1, 60}, {0.2f, 300}, {1.5f, 40}};
    for (const auto& c : cases) {
        engine::Time::SetTimeScale(c.scale);
        Enemy* e = Spawn(Model(1000));
        auto passive = std::make_shared<data::CharacterPassive>();
        passive->BaseHeroDamagePercent = 10;
        passive->AdditionEffect->Type = data::AdditionEffectType::Burn;
        passive->AdditionEffect->AValue1 = 5;
        data::HeroDataModel h = BlockWithPassive(100, passive);
        e->AttachByHero(h, {0, 1}, false, false);
        for (int tick = 1; tick <= 5; ++tick) {
            // Stopping one frame short and then stepping once catches a tick that comes a frame
            // early as well as one that comes late, and five ticks in a row show that no drift
            // builds up.
            engine.RunFrames(c.framesPerTick - 1);
            EXPECT_FLOAT_EQ(e->blood, 900 - 10.0f * (tick - 1)) << "scale " << c.scale << " tick " << tick;
            engine.RunFrames(1);
            EXPECT_FLOAT_EQ(e->blood, 900 - 10.0f * tick) << "scale " << c.scale << " tick " << tick;
        }
        // The burn is removed on the frame of its last tick, with no extra frame needed.
        EXPECT_TRUE(e->Debuffs().empty());
        engine::Destroy(e->gameObject());
        engine.RunFrames(1);
    }
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(EnemyTest, PoisonSlowIsItsOwnTermBesideTheTimedSlow) {
    Enemy* e = Spawn(Model(10000));
    auto passive = std::make_shared<data::CharacterPassive>();
    passive->AdditionEffect->Type = data::AdditionEffectType::Poison;
    passive->AdditionEffect->AValue1 = 10;
    passive->AdditionEffect->AValue2 = 2;
    // This is the slow in percent that the poison adds while it lasts.
    passive->AdditionEffect->AValue3 = 30;
    data::HeroDataModel h = BlockWithPassive(100, passive);
    e->AttachByHero(h, {0, 1}, false, false);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(e->mover()->TotalSlowPercent(), 30);
    e->AttachByHero(h, {0, 1}, false, false);  // a refresh does not add it twice
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(e->mover()->TotalSlowPercent(), 30);
    e->mover()->SlowDown(25, 0.4f);
    // The two slows add up, 30 + 25 = 55, and each ends on its own clock.
    EXPECT_FLOAT_EQ(e->mover()->TotalSlowPercent(), 55) << "the timed slow sits beside the poison";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(e->mover()->TotalSlowPercent(), 30) << "the timed slow's end leaves the poison's share";
    Seconds(2);
    EXPECT_FLOAT_EQ(e->mover()->TotalSlowPercent(), 0);
    EXPECT_FLOAT_EQ(e->SlowPercent(), 0);
    // Taking off a slow that is already gone stops at zero; a negative value would make the enemy
    // faster than its own speed.
    e->mover()->IncreaseSlowDownPercent(-30);
    EXPECT_FLOAT_EQ(e->mover()->PoisonSlowPercent(), 0) << "no negative slow remains";
}

TEST_F(EnemyTest, KnockBackMovesUpThenSlowsAndBossesTakeATwentieth) {
    // With speed 0 the push is the one thing that can move the enemies, so their height shows its
    // exact length.
    Enemy* e = Spawn(Model(1000, 0, 0));
    Enemy* boss = Spawn(Model(1000, 0, 0, data::EnemyType::Boss), {2, 0, 0});
    data::HeroDataModel h;
    h.damage = 1;
    // At 100 percent the hit's side effects are certain and need no lucky draw.
    h.percentEffect = 100;
    h.fallBack = 200;
    e->AttachByHero(h, {0, 1}, false, false);
    boss->AttachByHero(h, {0, 1}, false, false);
    EXPECT_TRUE(e->isFalback);
    // The mover is off during the push so that walking does not work against it.
    EXPECT_FALSE(e->mover()->enabled());
    e->AttachByHero(h, {0, 1}, false, false);  // no second push while one runs
    Seconds(0.2f);
    // A fallBack of 200 is 2 units, and the boss gets a twentieth, 0.1. The refused second hit
    // matters here, since a second push would carry the enemy higher.
    EXPECT_NEAR(e->transform().position().y, 2, 1e-3);
    EXPECT_NEAR(boss->transform().position().y, 0.1f, 1e-3);
    EXPECT_FALSE(e->isFalback);
    EXPECT_TRUE(e->mover()->enabled());
    // The slow starts once the push has ended and is gone 0.4 s later.
    EXPECT_FLOAT_EQ(e->mover()->slowDownPercent, 25);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(e->mover()->slowDownPercent, 0);
}

TEST_F(EnemyTest, SkillHitsNeverSlowOrStunABossButEffectHitsSlowItByATenth) {
    Enemy* boss = Spawn(Model(1000, 0, 10, data::EnemyType::Boss));
    data::HeroDataModel h;
    h.damage = 1;
    h.percentEffect = 100;
    h.slow = 50;
    h.timeSlow = 10;
    h.stun = 2;
    boss->AttachByHero(h, true);
    EXPECT_FLOAT_EQ(boss->mover()->slowDownPercent, 0);
    EXPECT_FALSE(boss->isStun);
    boss->AttachByEffect(h, true);
    // Strength and time are both cut to a tenth: 50 % becomes 5 % and 10 s becomes 1 s, which the
    // wait of 1.1 s outlasts.
    EXPECT_FLOAT_EQ(boss->mover()->slowDownPercent, 5);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(boss->mover()->slowDownPercent, 0) << "a tenth of the time";
    // The form with a percentage applies the slow in full even to a boss, but the stun of 2 s is
    // still refused.
    boss->AttachByHero(h, true, 100.0f);
    EXPECT_FLOAT_EQ(boss->mover()->slowDownPercent, 50) << "chained hits slow bosses";
    EXPECT_FALSE(boss->isStun);
}

TEST_F(EnemyTest, CastleAttackLoopStrikesOnContactThenOncePerInterval) {
    data::EnemyModel m = Model(1000);
    // Two blows a second make the interval half a second.
    m.atkRate = 2;
    m.damage = 10;
    Enemy* e = Spawn(m, {0, -5.2f, 0});
    // The frame on which the physics reports the contact is left open within five tries, and
    // stopping there starts the timing below at the first blow.
    for (int i = 0; i < 5 && !e->IsAttackingCastle(); ++i) engine.RunFrames(1);  // the trigger meets the castle
    EXPECT_FLOAT_EQ(castle->curBlood, 9990) << "the first blow lands on contact";
    EXPECT_TRUE(e->IsAttackingCastle());
    EXPECT_FALSE(e->mover()->enabled());
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(castle->curBlood, 9990);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(castle->curBlood, 9980);
    // Two intervals end within this second, so two blows of 10 land.
    Seconds(1);
    EXPECT_FLOAT_EQ(castle->curBlood, 9960);

    // Paused: the interval begun in play still ends in a blow, then none land.
    game->gameStatus = battle::GameStatus::Pause;
    Seconds(1);
    EXPECT_FLOAT_EQ(castle->curBlood, 9950);
    game->gameStatus = battle::GameStatus::Play;
    Seconds(1.05f);
    // One blow lands where running play would give two, because an interval begun while paused
    // ends without one.
    EXPECT_FLOAT_EQ(castle->curBlood, 9940);

    // Stunned: strike clips go on, but no blow lands until the stun ends.
    data::HeroDataModel h;
    h.percentEffect = 100;
    h.stun = 1;
    e->AttachByHero(h, {0, 1}, false, false);
    EXPECT_TRUE(e->isStun);
    // 59 frames stay just inside the stun of one second. In the 0.55 s after it one blow lands.
    Seconds(0.98f);
    EXPECT_FLOAT_EQ(castle->curBlood, 9940);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(castle->curBlood, 9930);
}

TEST_F(EnemyTest, KnockedBackEnemyLeavesTheLoopAndWalksButABossNever) {
    data::EnemyModel m = Model(1000);
    m.atkRate = 1;
    Enemy* e = Spawn(m, {0, -5, 0});
    Enemy* boss = Spawn(Model(1000, 0, 10, data::EnemyType::Boss), {1, -5, 0});
    e->OnTriggerEnter2D(castleCollider);
    boss->OnTriggerEnter2D(castleCollider);
    // Both enemies are lifted by hand while their attack loops run, to the same height, so the
    // enemy type alone makes the difference.
    e->transform().localPosition.y = -3;  // 3 above the castle line
    boss->transform().localPosition.y = -3;
    // The wait covers one full attack interval of a second, after which the regular enemy has left
    // the loop and its mover is on again.
    Seconds(1.05f);
    EXPECT_EQ(e->enemyStatus, Enemy::EnemyStatus::Moving);
    EXPECT_FALSE(e->IsAttackingCastle());
    EXPECT_TRUE(e->mover()->enabled());
    EXPECT_TRUE(boss->IsAttackingCastle());
}

TEST_F(EnemyTest, AnEnemyAboveTheScreenCannotBeHitUntilItShows) {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    data::EnemyModel m = Model(100, 0, 60);
    // Built by hand because Spawn marks its enemy as visible at once, which would skip the state
    // under test.
    auto* obj = engine::GameObject::Create("Enemy");
    obj->transform().localPosition = {0, 12, 0};
    obj->AddComponent<MoveObject>();
    auto* box = obj->AddComponent<engine::BoxCollider2D>();
    auto* e = obj->AddComponent<Enemy>();
    e->SetEnemy(m);
    engine.RunFrames(1);
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(e->IsShowOnScene());
    Seconds(1);
    EXPECT_TRUE(box->enabled()) << "walked into view";
    EXPECT_TRUE(e->IsShowOnScene());
}

TEST_F(EnemyTest, DiesOnceAndComesBackFromThePoolClean) {
    Enemy* e = Spawn(Model(100));
    int deaths = 0;
    // Counts the death signal. It must fire once although two more calls follow the killing hit.
    e->OnEnemyDieing.Connect([&](battle::IEnemy*) { ++deaths; });
    data::HeroDataModel h;
    h.percentEffect = 100;
    h.stun = 5;
    h.damage = 1;
    e->AttachByHero(h, {0, 1}, false, false);
    ASSERT_TRUE(e->isStun);
    h.damage = 500;
    h.stun = 0;
    e->AttachByHero(h, {0, 1}, false, false);
    e->AttachByHero(h, true);  // a later skill hit subtracts but never dies twice
    e->DestroyEnemy();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(e->IsDead());
    EXPECT_FALSE(e->GetCollider()->enabled());

    // Setting up the same object again stands for reuse from the pool. No time has passed since
    // the 5 s stun, so it is the setup that clears it.
    e->SetEnemy(Model(100));
    EXPECT_FALSE(e->isStun);
    EXPECT_FALSE(e->IsDead());
    EXPECT_FLOAT_EQ(e->blood, 100);
    EXPECT_TRUE(e->Debuffs().empty());
    e->OnBecameVisible();
    e->AttachByHero(h, {0, 1}, false, false);
    // The second death shows that the reset also rearms the signal and that its listener is still
    // connected.
    EXPECT_EQ(deaths, 2);
}

TEST_F(EnemyTest, RecoverHpStopsAtFullAndBulfAllDoublesDamageAndGivesTheSpeedAsCharge) {
    Enemy* e = Spawn(Model(200, 0, 12));
    e->blood = 50;
    // The amount is a percentage of full blood: 100 % of 200 on top of 50 is cut to 200. As a
    // plain number it would give 150.
    e->RecoverHP(100);
    EXPECT_FLOAT_EQ(e->blood, 200);
    EXPECT_FLOAT_EQ(e->curEnemy.extraHighSpeed, 0);
    e->BulfAll(10);
    e->BulfAll(10);
    // Damage doubles on each call, 10 to 20 to 40, whereas the charge speed is set rather than
    // added and stays at 12 after the second call.
    EXPECT_FLOAT_EQ(e->curEnemy.damage, 40);
    EXPECT_FLOAT_EQ(e->curEnemy.extraHighSpeed, 12) << "the extra charge speed is the enemy's own speed";
}

TEST_F(EnemyTest, PassiveHitWithoutAnEffectDealsNothing) {
    Enemy* e = Spawn(Model(100));
    data::CharacterPassive p;
    p.BaseHeroDamagePercent = 100;
    // The passive has a damage percentage but no effect type, so the hit is ignored. With Critical
    // set, 100 % of 50 goes through.
    e->TakeDamage(0, 50, {0, 1}, p, "No Info");
    EXPECT_FLOAT_EQ(e->blood, 100);
    p.AdditionEffect->Type = data::AdditionEffectType::Critical;
    e->TakeDamage(0, 50, {0, 1}, p, "No Info");
    EXPECT_FLOAT_EQ(e->blood, 50);
}

}  // namespace
}  // namespace quorvel::enemies::testing

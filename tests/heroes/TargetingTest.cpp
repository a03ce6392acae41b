// The range list and the pickers built on it, and the chain lightning that
// jumps through it.
#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "engine/Templates.h"
#include "engine/pool/PoolManager.h"
#include "heroes/projectiles/GiantGuardianLighting.h"
#include "heroes/targeting/ListEnemyOnRange.h"

using namespace heroes_test;
using quorvel::enemies::Enemy;
using quorvel::heroes::GiantGuardianLighting;
using quorvel::heroes::ListEnemyOnRange;

namespace {

class TargetingTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        range = engine::GameObject::Create("Range")->AddComponent<ListEnemyOnRange>();
        // The chain lightning tests hand the bolt no list, so the list is published here, on
        // gameplay.
        gameplay->EnemyOnRange = range;
    }
    // Enters the enemy in the list by hand, with no need for it to walk into range. The default
    // blood is large enough that no strike in these tests kills, since a death would take the
    // enemy off the list and change the next jump.
    Enemy* Listed(float x, float y, float blood = 1e6f) {
        auto* e = SpawnEnemy(x, y, blood);
        range->AddEnemyObject(e->gameObject());
        return e;
    }
    ListEnemyOnRange* range = nullptr;
};

TEST_F(TargetingTest, ListKeepsEntryOrderOnceEachUntilDeath) {
    auto* a = Listed(0, 5);
    auto* b = Listed(1, 5);
    // Adding a again must neither double it nor move it behind b, so it is still the target below.
    range->AddEnemyObject(a->gameObject());
    ASSERT_EQ(range->listEnemy().size(), 2u) << "an enemy that comes back is listed once";
    EXPECT_EQ(range->TargetEnemy(), a);
    // The entry goes at once, with no frame run between the death and the check.
    a->DestroyEnemy();
    ASSERT_EQ(range->listEnemy().size(), 1u);
    EXPECT_EQ(range->listEnemy()[0].get(), b->gameObject());
}

TEST_F(TargetingTest, TiesGoToTheFirstEnteredForJumpsAndTheLaterForAutoAttackers) {
    auto* from = Listed(0, 0);
    auto* first = Listed(2, 0);
    auto* second = Listed(-2, 0);
    // The enemy jumped from is at distance zero but is never its own answer. The other two are
    // both 2 units away.
    EXPECT_EQ(range->GetNearestEnemy(from), first) << "stable sort: entry order on equal distances";
    EXPECT_EQ(range->GetNearestEnemy(from, {first, second}), nullptr) << "everything else ignored";
    // The auto-attackers measure from their own place; the later of two equal ones wins.
    EXPECT_EQ(range->NearestTo({0, -3, 0}, true), from);
    EXPECT_EQ(range->NearestTo({0, 0, 0}, true), from);
    // With the enemy at the origin gone, the two at distance 2 tie for nearest.
    from->DestroyEnemy();
    EXPECT_EQ(range->NearestTo({0, 0, 0}, true), second);
    // Farther than 50 units from everything: the first listed entry.
    EXPECT_EQ(range->NearestTo({0, 100, 0}, true), first);
}

TEST_F(TargetingTest, ChainLightningStrikesFourWithFallingDamageAndNeverTwice) {
    engine::Templates::Register("TestBolt",
                                [](engine::GameObject& root, bool&) { root.AddComponent<GiantGuardianLighting>(); });
    // The gaps grow from 1 to 2.5, so at each stop after the first the nearest enemy is one
    // already struck: from b, a is 1 away and c is 1.5. Only a bolt that remembers its victims
    // moves on down the row.
    auto* a = Listed(0, 0);
    auto* b = Listed(1, 0);
    auto* c = Listed(2.5f, 0);
    auto* d = Listed(4.5f, 0);
    auto* e = Listed(7, 0);
    auto block = std::make_shared<HeroDataModel>();
    block->damage = 100;
    auto* obj = engine::PoolManager::Get().Spawn("Bullet", "TestBolt", {});
    auto* bolt = obj->GetComponent<GiantGuardianLighting>();
    // The first strike lands inside Init, before any frame has run.
    bolt->Init({0, -5, 0}, block, a, 4, 100);
    EXPECT_FLOAT_EQ(a->startBlood - a->blood, 100);
    // A jump comes every half second, and the checks fall 0.05 s after each. The damage drops by a
    // tenth of the first strike each time, 100, 90, 80, 70. Taking a tenth off the last strike
    // instead would make the third one 81.
    Run(0.55f);
    EXPECT_FLOAT_EQ(b->startBlood - b->blood, 90);
    Run(0.5f);
    EXPECT_FLOAT_EQ(c->startBlood - c->blood, 80);
    Run(0.5f);
    EXPECT_FLOAT_EQ(d->startBlood - d->blood, 70);
    EXPECT_FLOAT_EQ(e->blood, e->startBlood) << "four strikes at most";
    EXPECT_FLOAT_EQ(a->startBlood - a->blood, 100) << "no enemy twice";
    // The caller's block is shared, so a slow written into it would carry over to whatever else
    // uses that block.
    EXPECT_FLOAT_EQ(block->timeSlow, 0) << "the slow went on the bolt's own copy";
    Run(0.6f);
    EXPECT_FALSE(engine::PoolManager::Get().IsSpawned(obj)) << "back in the pool at 2 s";
}

TEST_F(TargetingTest, ChainWithOneEnemyEndsAtTheFirstJump) {
    engine::Templates::Register("TestBolt1",
                                [](engine::GameObject& root, bool&) { root.AddComponent<GiantGuardianLighting>(); });
    auto* only = Listed(0, 0);
    auto block = std::make_shared<HeroDataModel>();
    block->damage = 50;
    auto* obj = engine::PoolManager::Get().Spawn("Bullet", "TestBolt1", {});
    obj->GetComponent<GiantGuardianLighting>()->Init({}, block, only, 4, 100);
    EXPECT_FLOAT_EQ(only->startBlood - only->blood, 50);
    // With nobody left to jump to, the bolt still waits for its jump time: it is out at 0.4 s and
    // back in the pool at 0.6 s, well before the 2 s of a full chain.
    Run(0.4f);
    EXPECT_TRUE(engine::PoolManager::Get().IsSpawned(obj));
    Run(0.2f);
    EXPECT_FALSE(engine::PoolManager::Get().IsSpawned(obj));
}

}  // namespace

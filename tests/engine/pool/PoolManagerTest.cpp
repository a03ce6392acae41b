// The object pool: reuse with enable on every spawn and start once, reset on
// return, many templates per pool, timed despawn on game time, destroyed
// members leaving, warm-up and pool removal.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/PooledObject.h"

using namespace engine;

namespace {

// Counts the lifecycle and pool calls separately, so a test can tell what runs once per object
// from what runs on each spawn. hp stands for state that one life changes and the next must not
// inherit.
struct Counter : Component, IPoolable {
    int awakes = 0, enables = 0, starts = 0, disables = 0, spawns = 0, despawns = 0;
    int hp = 10;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void OnDisable() override { ++disables; }
    void OnSpawn() override { ++spawns; }
    void OnDespawn() override {
        ++despawns;
        hp = 10;  // reset on return
    }
};

// Sits on the child "Hit" below the pooled root, so its count shows that OnSpawn reaches
// components in children as well as on the root.
struct ChildPart : Component, IPoolable {
    int spawns = 0;
    void OnSpawn() override { ++spawns; }
};

class PoolTest : public ::testing::Test {
protected:
    // Pool names and template names are separate keys: the tests pass a pool such as "Bullet"
    // first and one of these templates second. A template must be registered before a Spawn that
    // names it, or Spawn returns null.
    void SetUp() override {
        Templates::Register("PoolBullet", [](GameObject& root, bool&) {
            root.AddComponent<Counter>();
            GameObject::Create("Hit", &root)->AddComponent<ChildPart>();
        });
        Templates::Register("PoolSpark", [](GameObject& root, bool&) { root.AddComponent<Counter>(); });
    }
    // Members are initialised in declaration order, so the engine is up before PoolManager::Get()
    // runs below it. gtest builds a new fixture for each test, so no test inherits another's
    // Engine.
    Engine engine;
    PoolManager& pools = PoolManager::Get();
};

TEST_F(PoolTest, ReuseRunsEnableEachSpawnAndStartOnce) {
    GameObject* a = pools.Spawn("Bullet", "PoolBullet", {1, 2, 0});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "PoolBullet");
    EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 0}));
    // Start needs a frame to run. The same wait after the second spawn would expose a second Start
    // on the reused object.
    engine.RunFrames(1);
    auto* c = a->GetComponent<Counter>();
    // Moves hp off its default, so the value 10 after Despawn can only come from the reset in
    // OnDespawn.
    c->hp = 3;
    pools.Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(c->hp, 10);
    GameObject* b = pools.Spawn("Bullet", "PoolBullet", {5, 0, 0}, 90);
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(b->transform().position(), (Vector3{5, 0, 0}));
    EXPECT_FLOAT_EQ(b->transform().rotation(), 90);
    engine.RunFrames(1);
    // Two spawns with one return between them give two enables and one disable, while Awake and
    // Start stay at one because the object was never rebuilt.
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->enables, 2);
    EXPECT_EQ(c->disables, 1);
    EXPECT_EQ(c->spawns, 2);
    EXPECT_EQ(c->despawns, 1);
    EXPECT_EQ(b->FindChild("Hit")->GetComponent<ChildPart>()->spawns, 2);
    // Despawning twice does nothing more.
    pools.Despawn(b);
    // A returned object must not be entered as waiting again: with two entries, two later spawns
    // could receive the same object.
    pools.Despawn(b);
    EXPECT_EQ(c->despawns, 2);
    EXPECT_EQ(pools.WaitingCount("Bullet"), 1);
}

TEST_F(PoolTest, ManyTemplatesShareOnePool) {
    GameObject* bullet = pools.Spawn("VFXPool", "PoolBullet");
    GameObject* spark = pools.Spawn("VFXPool", "PoolSpark");
    EXPECT_EQ(pools.SpawnedCount("VFXPool"), 2);
    // Both objects now wait in one pool, so the spawns below must match on the template name too,
    // or a caller asking for a spark could get a bullet.
    pools.Despawn(bullet);
    pools.Despawn(spark);
    EXPECT_EQ(pools.WaitingCount("VFXPool", "PoolSpark"), 1);
    EXPECT_EQ(pools.Spawn("VFXPool", "PoolSpark"), spark);
    EXPECT_EQ(pools.Spawn("VFXPool", "PoolBullet"), bullet);
    // Another pool keeps its own objects.
    EXPECT_NE(pools.Spawn("Bullet", "PoolSpark"), spark);
}

TEST_F(PoolTest, SpawnUnderAParentAndBackUnderThePool) {
    GameObject* parent = GameObject::Create("grid");
    parent->transform().localPosition = {10, 0, 0};
    GameObject* a = pools.Spawn("IngameItems", "PoolSpark", {12, 1, 0}, 0, parent);
    EXPECT_EQ(a->parent(), parent);
    // Spawn takes a world position even when a parent is given: world x 12 under a parent at x 10
    // leaves local x 2.
    EXPECT_EQ(a->transform().localPosition, (Vector3{2, 1, 0}));
    pools.Despawn(a);
    // A waiting object hangs under the pool's own root, so destroying its former parent no longer
    // takes it along.
    EXPECT_EQ(a->parent(), pools.PoolRoot("IngameItems"));
}

TEST_F(PoolTest, TimedDespawnCountsGameTime) {
    GameObject* a = pools.Spawn("VFXPool", "PoolSpark");
    // At time scale 0 game time stands still, so the 120 frames below, two seconds of real frames,
    // use up nothing of the one-second delay.
    Time::SetTimeScale(0);
    pools.Despawn(a, 1.0f);
    engine.RunFrames(120);
    EXPECT_TRUE(pools.IsSpawned(a));
    Time::SetTimeScale(1);
    // A frame is 1/60 s, so 59 frames stop just short of the second and one more completes it.
    engine.RunFrames(59);
    EXPECT_TRUE(pools.IsSpawned(a));
    engine.RunFrames(1);
    EXPECT_FALSE(pools.IsSpawned(a));
}

// A pooled projectile sets its own lifetime from OnEnable: on the first
// spawn as on any later one, it is already a spawned pool member there.
struct SelfTimed : Component {
    bool spawnedInAwake = false, spawnedInEnable = false;
    void Awake() override { spawnedInAwake = PoolManager::Get().IsSpawned(gameObject()); }
    void OnEnable() override {
        spawnedInEnable = PoolManager::Get().IsSpawned(gameObject());
        // Works only if the object is already registered as spawned at this point; a stranger
        // passed to Despawn is logged and destroyed instead.
        PoolManager::Get().Despawn(gameObject(), 0.5f);
    }
};

TEST_F(PoolTest, FirstSpawnIsAPoolMemberInItsOwnAwakeAndEnable) {
    Templates::Register("PoolArrow", [](GameObject& root, bool&) { root.AddComponent<SelfTimed>(); });
    LogCapture cap;
    // The second round gets back the object that the first left waiting. Awake does not run again,
    // so spawnedInAwake still holds the first round's answer, while spawnedInEnable is written
    // anew.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first spawn" : "reused");
        GameObject* a = pools.Spawn("Bullet", "PoolArrow");
        ASSERT_NE(a, nullptr);
        auto* s = a->GetComponent<SelfTimed>();
        EXPECT_TRUE(s->spawnedInAwake);
        EXPECT_TRUE(s->spawnedInEnable);
        Ref<GameObject> r(a);
        // The half-second lifetime is 30 frames; the extra one leaves room for rounding.
        engine.RunFrames(31);
        ASSERT_TRUE(r);  // back in the pool, not destroyed
        EXPECT_FALSE(pools.IsSpawned(a));
        EXPECT_EQ(pools.WaitingCount("Bullet", "PoolArrow"), 1);
    }
    EXPECT_FALSE(cap.Has("PoolManager: PoolArrow is not from a pool; destroying it"));
}

TEST_F(PoolTest, StaleTimedDespawnLeavesTheNextSpawnAlone) {
    GameObject* a = pools.Spawn("VFXPool", "PoolSpark");
    pools.Despawn(a, 1.0f);
    engine.RunFrames(30);
    // Returned by hand halfway through its delay and spawned again at once. The old timer would
    // fall due 30 frames into the new life, so the 60 frames below run well past it.
    pools.Despawn(a);
    EXPECT_EQ(pools.Spawn("VFXPool", "PoolSpark"), a);
    engine.RunFrames(60);
    EXPECT_TRUE(pools.IsSpawned(a));
}

TEST_F(PoolTest, DestroyedMemberLeavesItsPool) {
    GameObject* a = pools.Spawn("Enemy", "PoolSpark");
    GameObject* b = pools.Spawn("Enemy", "PoolSpark");
    // Leaves one member spawned and one waiting, so that removal from both of the pool's lists is
    // covered.
    pools.Despawn(b);
    Ref<GameObject> ra(a), rb(b);
    Destroy(a);
    Destroy(b);
    // Destruction is carried out during a frame, so the refs and the counts are checked after one
    // has run.
    engine.RunFrames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(pools.SpawnedCount("Enemy"), 0);
    EXPECT_EQ(pools.WaitingCount("Enemy"), 0);
    GameObject* c = pools.Spawn("Enemy", "PoolSpark");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetComponent<Counter>()->awakes, 1);  // a fresh one
}

TEST_F(PoolTest, WarmUpExistsAndRemoval) {
    EXPECT_FALSE(pools.Exists("Bullet"));
    pools.Preload("Bullet", "PoolBullet", 3);
    EXPECT_TRUE(pools.Exists("Bullet"));
    EXPECT_EQ(pools.WaitingCount("Bullet", "PoolBullet"), 3);
    EXPECT_EQ(pools.SpawnedCount("Bullet"), 0);
    Ref<GameObject> out(pools.Spawn("Bullet", "PoolBullet"));
    EXPECT_EQ(out->GetComponent<Counter>()->spawns, 2);  // warm-up took it once
    // Three seconds are 180 frames: the pool must still stand after 179, and two more carry it
    // past the end. The object that is out at that time goes with it.
    pools.DestroyPool("Bullet", 3.0f);
    engine.RunFrames(179);
    EXPECT_TRUE(pools.Exists("Bullet"));
    engine.RunFrames(2);
    EXPECT_FALSE(pools.Exists("Bullet"));
    EXPECT_FALSE(out);
}

// Both misuses are reported in the log without stopping the program: an unknown template gives
// null, and an object that belongs to no pool is destroyed as if by Destroy.
TEST_F(PoolTest, UnknownTemplateAndStrangers) {
    LogCapture cap;
    EXPECT_EQ(pools.Spawn("Bullet", "NoSuchTemplate"), nullptr);
    EXPECT_TRUE(cap.Has("Template 'NoSuchTemplate' is not registered"));
    GameObject* loose = GameObject::Create("loose");
    Ref<GameObject> r(loose);
    pools.Despawn(loose);
    EXPECT_TRUE(cap.Has("PoolManager: loose is not from a pool; destroying it"));
    engine.RunFrames(1);
    EXPECT_FALSE(r);
}

TEST_F(PoolTest, ThePoolGoesWithItsScene) {
    GameObject* a = pools.Spawn("Enemy", "PoolSpark");
    Ref<GameObject> ra(a);
    SceneManager::Register("PoolNext", [](Scene&) {});
    SceneManager::LoadScene("PoolNext");
    // Gives the scene change a few frames to complete before the old objects are checked.
    engine.RunFrames(4);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(pools.Exists("Enemy"));
    // A pool is made on demand, so spawning under the old name in the new scene starts a fresh
    // one.
    EXPECT_NE(pools.Spawn("Enemy", "PoolSpark"), nullptr);
    EXPECT_TRUE(pools.Exists("Enemy"));
}

TEST_F(PoolTest, MembersLeaveTheirPoolHoweverTheyGo) {
    // Thirty objects of one pool, spawned under a holder; ten or twenty of
    // them are put back. Then every one of the group of twenty leaves, one
    // after another (so the pool's slots close up on the way): destroyed, or
    // stripped of only their pool tag, which leaves the object alive.
    struct Case {
        const char* what;
        bool waitingLeave;  // the twenty put back leave (else the twenty spawned)
        bool tagOnly;
    };
    const Case cases[] = {
        {"spawned objects destroyed", false, false},
        {"waiting objects destroyed", true, false},
        {"the tag taken off spawned objects", false, true},
        {"the tag taken off waiting objects", true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The case text doubles as the pool name, which gives each case an empty pool of its own.
        const std::string pool = k.what;
        GameObject* holder = GameObject::Create("holder");
        std::vector<Ref<GameObject>> all;
        for (int i = 0; i < 30; ++i) all.emplace_back(pools.Spawn(pool, "PoolSpark", {}, 0, holder));
        const int putBack = k.waitingLeave ? 20 : 10;
        std::vector<Ref<GameObject>> leaving, staying;
        for (int i = 0; i < 30; ++i) {
            // i % 3 is nonzero for 20 of the 30 indices. With waitingLeave those 20 are put back
            // and leave; without it the other 10 are put back and stay, and the 20 still spawned
            // leave. Either way 20 leave and 10 stay, mixed through the pool's order.
            const bool back = i % 3 != 0 ? k.waitingLeave : !k.waitingLeave;  // two in three, or one in three
            if (back) pools.Despawn(all[i].get());
            (back == k.waitingLeave ? leaving : staying).push_back(all[i]);
        }
        ASSERT_EQ(pools.WaitingCount(pool), putBack);
        for (auto& r : leaving) {
            if (k.tagOnly)
                Destroy(r->GetComponent<PooledObject>());
            else
                Destroy(r.get());
            // A frame after each removal makes the pool deal with them one at a time rather than
            // as a batch.
            engine.RunFrames(1);
        }
        const int spawnedLeft = k.waitingLeave ? 10 : 0, waitingLeft = k.waitingLeave ? 0 : 10;
        EXPECT_EQ(pools.SpawnedCount(pool), spawnedLeft);
        EXPECT_EQ(pools.WaitingCount(pool), waitingLeft);
        for (auto& r : leaving) EXPECT_EQ(static_cast<bool>(r), k.tagOnly);
        // New spawns reuse only the objects still waiting, never one that left.
        std::vector<Ref<GameObject>> again;
        int reused = 0;
        for (int i = 0; i < 15; ++i) {
            GameObject* g = pools.Spawn(pool, "PoolSpark", {}, 0, holder);
            ASSERT_NE(g, nullptr);
            for (auto& r : leaving) EXPECT_NE(r.get(), g);
            // A newly built object has been spawned once, so a higher count marks a reused one.
            // With 10 waiting, the 15 spawns reuse 10 and build 5; with none waiting, all 15 are
            // new.
            if (g->GetComponent<Counter>()->spawns > 1) ++reused;
            again.emplace_back(g);
        }
        EXPECT_EQ(reused, waitingLeft);
        EXPECT_EQ(pools.SpawnedCount(pool), spawnedLeft + 15);
        // The pool takes its own with it and leaves the objects that left it.
        pools.DestroyPool(pool);
        engine.RunFrames(1);
        for (auto& r : staying) EXPECT_FALSE(r);
        for (auto& r : again) EXPECT_FALSE(r);
        // Losing the tag does not move an object. One that was waiting still hangs under the
        // pool's root and dies with it, while one that was spawned hangs under the holder and
        // survives until the holder is destroyed.
        const bool leftUnderHolder = k.tagOnly && !k.waitingLeave;
        for (auto& r : leaving) EXPECT_EQ(static_cast<bool>(r), leftUnderHolder);
        Destroy(holder);
        engine.RunFrames(1);
    }
}

}  // namespace

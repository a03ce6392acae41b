// 2D physics: trigger enter and exit order, one-at-a-time delivery, the
// enable-while-overlapping rule, compound bodies, layers, overlap queries
// returning each body once, point hit-tests, fast movers against thin
// colliders, and a spinning wheel that comes to rest.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Writes what it hears as "self enter other" or "self exit other", so one log shows both who was
// told and in what order. The log belongs to the fixture; with a null log the probe stays silent.
struct Probe : Component, ITriggerHandler {
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override {
        if (log) log->push_back(name() + " enter " + other->name());
    }
    void OnTriggerExit2D(Collider2D* other) override {
        if (log) log->push_back(name() + " exit " + other->name());
    }
};

// Shared ground for the tests below. Members are built in declaration order, so the Engine exists
// before PhysicsWorld::Get() is called for the world reference. A typical test places objects with
// Make, moves them with MoveTo, runs Step and compares the log, clearing it between phases so that
// each comparison covers only the events since then.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60;
    std::vector<std::string> log;  // outlives the engine, whose teardown still sends exits
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Get();

    // Builds one object with a collider of type C, a circle unless told otherwise. With probe set
    // to false the object logs nothing itself, so the expected list holds only the other side's
    // lines. The Probe is added ahead of the collider, and the order of Make calls matters: the
    // tests expect events in creation order.
    template <class C = CircleCollider2D>
    C* Make(const std::string& name, Vector2 pos, bool trigger, bool probe = true) {
        GameObject* g = GameObject::Create(name);
        g->transform().localPosition = {pos.x, pos.y, 0};
        if (probe) g->AddComponent<Probe>()->log = &log;
        C* c = g->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    // Contacts are worked out first and the callbacks are run after that. Tests that read the log
    // need both halves; the rigidbody tests read no log and call world.Step alone.
    void Step() {
        world.Step(kStep);
        world.DeliverTriggers();
    }
    // Writes the local position, which is the world position only for an object without a parent.
    // It is a jump with no velocity, and z is reset to 0.
    void MoveTo(Collider2D* c, Vector2 p) { c->gameObject()->transform().localPosition = {p.x, p.y, 0}; }
};

// Walks one pair through its whole life: apart, inside, still inside, apart. The zone spans -1 to
// 1 on both axes, so the enemy's centre at x = 0.5 lies within it. The zone was made first, so its
// line comes first in both the enter and the exit.
TEST_F(PhysicsTest, EnterAndExitReachBothSidesInOrder) {
    auto* zone = Make<BoxCollider2D>("zone", {0, 0}, true);
    zone->size = {2, 2};
    auto* enemy = Make("enemy", {5, 0}, false);
    Step();
    EXPECT_TRUE(log.empty());
    MoveTo(enemy, {0.5f, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter enemy", "enemy enter zone"}));
    EXPECT_TRUE(world.IsTouching(zone, enemy));
    log.clear();
    Step();  // still inside: nothing new
    EXPECT_TRUE(log.empty());
    MoveTo(enemy, {5, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit enemy", "enemy exit zone"}));
    // The exit must also drop the pair itself, not merely report it.
    EXPECT_EQ(world.TriggerPairCount(), 0u);
}

// Only the zone has a probe, so each event gives one line. The objects are moved in the order a,
// c, b, yet b must enter before c: creation order decides, not the order of the moves. The exit of
// a comes ahead of both enters.
TEST_F(PhysicsTest, EventsOfAStepExitsFirstThenEntersInCreationOrder) {
    auto* zone = Make("zone", {0, 0}, true);
    zone->radius = 1;
    auto* a = Make("a", {0.5f, 0}, false, false);
    auto* b = Make("b", {9, 0}, false, false);
    auto* c = Make("c", {-9, 0}, false, false);
    // Brings a into contact; its enter is then cleared, so the log compared below holds the second
    // step alone.
    Step();
    log.clear();
    MoveTo(a, {9, 9});
    MoveTo(c, {0, 0.5f});
    MoveTo(b, {0, -0.5f});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit a", "zone enter b", "zone enter c"}));
}

// A zone that hurts only the first enemy it touches in a step.
struct OneShot : Component, ITriggerHandler {
    // Set by the first enter and not reset here, so later enters return at once and hit holds at
    // most one name.
    bool used = false;
    std::vector<std::string> hit;
    Collider2D* disableOnFirst = nullptr;
    // The flag is raised before the other collider is switched off, because SetEnabled(false) can
    // itself send callbacks straight away.
    void OnTriggerEnter2D(Collider2D* other) override {
        if (used) return;
        used = true;
        hit.push_back(other->name());
        if (disableOnFirst) disableOnFirst->SetEnabled(false);
    }
};

// The skill jumps onto both enemies in one step, so two enters wait for it. The second must find
// the flag already set by the first, which leaves only e1 in hit. The skill has no probe, so the
// log shows just the enemies' own enters.
TEST_F(PhysicsTest, CallbacksRunOneAtATimeSoAFlagIsSeenByTheNext) {
    auto* skill = Make("skill", {10, 0}, true, false);
    auto* shot = skill->gameObject()->AddComponent<OneShot>();
    Make("e1", {0, 0.2f}, false);
    Make("e2", {0, -0.2f}, false);
    Step();
    MoveTo(skill, {0, 0});
    Step();
    EXPECT_EQ(shot->hit, (std::vector<std::string>{"e1"}));
    // Both enemies still got their own enter.
    EXPECT_EQ(log, (std::vector<std::string>{"e1 enter skill", "e2 enter skill"}));
}

// The skill hears about e1 first and turns e2 off inside that callback, while e2's enter is still
// waiting. That enter must be dropped, and since e2 never heard an enter it must not hear an exit
// either. The enter owed to e1 still arrives.
TEST_F(PhysicsTest, ColliderDisabledByAnEarlierCallbackGetsNoEnterAndNoExit) {
    auto* skill = Make("skill", {10, 0}, true, false);
    auto* shot = skill->gameObject()->AddComponent<OneShot>();
    Make("e1", {0, 0.2f}, false);
    auto* e2 = Make("e2", {0, -0.2f}, false);
    shot->disableOnFirst = e2;
    Step();
    MoveTo(skill, {0, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"e1 enter skill"}));
}

// Enabling and disabling are not symmetric: a collider switched on inside a range waits for the
// next step to get its enter, while switching it off sends the exits within the call. The log is
// therefore read straight after each SetEnabled, before a step can run.
TEST_F(PhysicsTest, EnablingInsideFiresEnterAndDisablingSendsExitsAtOnce) {
    auto* range = Make("range", {0, 0}, true);
    range->radius = 3;
    auto* enemy = Make("enemy", {1, 0}, false);
    enemy->SetEnabled(false);
    Step();
    EXPECT_TRUE(log.empty());
    enemy->SetEnabled(true);  // becomes visible inside the range
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"range enter enemy", "enemy enter range"}));
    log.clear();
    enemy->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"range exit enemy", "enemy exit range"}));
    log.clear();
    // The exits were already sent by the disable, so the step must not send them a second time.
    Step();
    EXPECT_TRUE(log.empty());
    // Deactivating the object ends contacts too; its own side is inactive.
    enemy->SetEnabled(true);
    Step();
    log.clear();
    // Unlike a disabled collider, a deactivated object no longer hears its own callbacks, so only
    // the range logs the exit.
    enemy->gameObject()->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"range exit enemy"}));
    log.clear();
    enemy->gameObject()->SetActive(true);  // back from the pool, still inside
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"range enter enemy", "enemy enter range"}));
}

// A trigger that ends its own contact inside its enter (a projectile that
// hides or despawns on a hit): every side sees enter then exit, or nothing.
struct EndsOnHit : Component, ITriggerHandler {
    // The choice decides who can still hear the exit. With only the collider off, the object stays
    // active and its probe logs the exit; with the object hidden, its own side falls silent.
    enum How { DisableCollider, HideObject } how = DisableCollider;
    // Ends the contact from within its own delivery, so the exits arise while the enter may not
    // have reached the other side yet.
    void OnTriggerEnter2D(Collider2D*) override {
        if (how == DisableCollider)
            GetComponent<Collider2D>()->SetEnabled(false);
        else
            gameObject()->SetActive(false);
    }
};

// The expected lists follow one rule: a side gets an exit only if it has heard the enter. When the
// arrow is first, it ends the contact before the enemy's turn, and the enemy logs nothing. When
// the enemy is first, it has already logged its enter and must get its exit. An object that hid
// itself logs no exit in either order.
TEST_F(PhysicsTest, ContactEndedInsideItsEnterNeverShowsAnExitBeforeTheEnter) {
    struct Case {
        const char* what;
        EndsOnHit::How how;
        bool arrowFirst;  // which side hears the enter first
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"disables its collider, heard first",
         EndsOnHit::DisableCollider,
         true,
         {"arrow enter enemy", "arrow exit enemy"}},
        {"hides its object, heard first", EndsOnHit::HideObject, true, {"arrow enter enemy"}},
        {"disables its collider, heard second",
         EndsOnHit::DisableCollider,
         false,
         {"enemy enter arrow", "arrow enter enemy", "enemy exit arrow", "arrow exit enemy"}},
        {"hides its object, heard second",
         EndsOnHit::HideObject,
         false,
         {"enemy enter arrow", "arrow enter enemy", "enemy exit arrow"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Collider2D* enemy = nullptr;
        // The side made first hears first, so the enemy is made before or after the arrow to set
        // up the order the case asks for.
        if (!c.arrowFirst) enemy = Make("enemy", {0, 0}, false);
        auto* arrow = Make("arrow", {5, 0}, true);
        arrow->gameObject()->AddComponent<EndsOnHit>()->how = c.how;
        if (c.arrowFirst) enemy = Make("enemy", {0, 0}, false);
        Step();
        MoveTo(arrow, {0.2f, 0});
        Step();
        // A further step would bring out an event that was sent late or twice.
        Step();
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(world.IsTouching(arrow, enemy));
        Destroy(arrow->gameObject());
        Destroy(enemy->gameObject());
        // The frame follows both Destroy calls, so the next case can make objects of the same
        // names without meeting these. Anything logged on the way is dropped by the clear at the
        // top of the loop.
        engine.RunFrames(1);
    }
}

// Both sides hear the end of the contact, including the aura that is being destroyed, and the
// destroyed side's name can still be read by the survivor. The frame after Destroy is what the
// test relies on for the exits; no physics step is called by hand.
TEST_F(PhysicsTest, DestroyedColliderSendsExitToTheSurvivor) {
    auto* aura = Make("aura", {0, 0}, true);
    aura->radius = 2;
    Make("enemy", {1, 0}, false);
    Step();
    log.clear();
    Destroy(aura->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"aura exit enemy", "enemy exit aura"}));
    EXPECT_EQ(world.TriggerPairCount(), 0u);
}

// The probe and the rigidbody sit on the hero, while the only collider sits on its child. The
// contact must be reported to the hero, under the hero's name, and the blade itself has no
// handler.
TEST_F(PhysicsTest, ChildCollidersReportToTheRigidbodyObject) {
    GameObject* hero = GameObject::Create("hero");
    hero->AddComponent<Probe>()->log = &log;
    hero->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
    GameObject* blade = GameObject::Create("blade", hero);
    blade->transform().localPosition = {2, 0, 0};
    auto* c = blade->AddComponent<CircleCollider2D>();
    c->isTrigger = true;
    c->radius = 0.3f;
    Make("enemy", {2, 0}, false, false);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"hero enter enemy"}));
    EXPECT_EQ(c->attachedRigidbody(), hero->GetComponent<Rigidbody2D>());
    // The compound follows its root.
    log.clear();
    // Only the root is moved. The blade keeps its offset of 2 and lands at x = 7, clear of the
    // enemy at x = 2.
    hero->transform().localPosition = {5, 0, 0};
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"hero exit enemy"}));
}

// The two overlap from the start and never move, so the layer rule alone decides. Once the pair of
// layers is allowed again, the next step must find the contact that was there all along and tell
// both sides, hence two events.
TEST_F(PhysicsTest, LayersThatDoNotCollideMakeNoContact) {
    auto* zone = Make("zone", {0, 0}, true);
    auto* ghost = Make("ghost", {0.1f, 0}, false);
    ghost->gameObject()->layer = 9;
    zone->gameObject()->layer = 3;
    world.IgnoreLayerCollision(3, 9);
    Step();
    EXPECT_TRUE(log.empty());
    world.IgnoreLayerCollision(3, 9, false);
    Step();
    EXPECT_EQ(log.size(), 2u);
}

// Nothing moves here; only the radius changes. The centres are 0.35 apart: 0.15 + 0.1 = 0.25 does
// not reach, 0.3 + 0.1 = 0.4 does. The new size must be picked up from the plain field at the next
// step.
TEST_F(PhysicsTest, GrowingRadiusEntersNewNeighbours) {
    auto* ball = Make("ball", {0, 0}, true);
    ball->radius = 0.15f;
    Make("enemy", {0.35f, 0}, false, false)->radius = 0.1f;
    Step();
    EXPECT_TRUE(log.empty());
    ball->radius = 0.3f;
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"ball enter enemy"}));
}

TEST_F(PhysicsTest, FastSmallTriggerDoesNotPassThroughAThinWall) {
    auto* wall = Make<BoxCollider2D>("wall", {1, 0}, false);
    wall->size = {0.1f, 4};
    auto* thorn = Make("thorn", {0, 0}, true);
    thorn->radius = 0.05f;
    Step();
    MoveTo(thorn, {2.1f, 0});  // 125 u/s is about 2 units a frame
    Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"wall enter thorn", "thorn enter wall", "wall exit thorn", "thorn exit wall"}));
}

// Whatever crosses a thin sensor within one step is seen: a collider moved
// by its transform, a tiny trigger, two fast movers crossing paths.
TEST_F(PhysicsTest, FastMoversOfEitherKindDoNotPassAThinSensor) {
    struct Case {
        const char* what;
        bool moverIsTrigger;
        bool wallIsTrigger;
        float moverRadius;
        float wallWidth;
        Vector2 wallMoves;  // the wall's own move in the same step
    };
    const Case cases[] = {
        {"a plain collider through a thin trigger", false, true, 0.2f, 0.02f, {0, 0}},
        {"a tiny trigger through a very thin trigger", true, true, 0.005f, 0.01f, {0, 0}},
        {"a tiny trigger through a very thin wall", true, false, 0.005f, 0.01f, {0, 0}},
        {"both fast, crossing paths", false, true, 0.05f, 0.02f, {0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // A moving wall starts as far below the mover's line as it ends above it: for a move of 6
        // it goes from y = -3 to y = 3. It passes y = 0 halfway through the step, when the mover
        // is at about x = 1.05, close to the wall's 1.017.
        auto* wall = Make<BoxCollider2D>("wall", {1.017f, -c.wallMoves.y / 2}, c.wallIsTrigger);
        // The crossing wall is only 0.5 high, so at the start and at the end of its move it lies
        // well off the mover's line. Looking at either mover's path against the other's resting
        // place would miss the meeting; both moves have to be taken together.
        wall->size = {c.wallWidth, c.wallMoves.y > 0 ? 0.5f : 4.0f};
        auto* mover = Make("mover", {0, 0}, c.moverIsTrigger);
        mover->radius = c.moverRadius;
        Step();
        // Nothing may touch before the jump, or the enter below would prove nothing about the
        // sweep.
        EXPECT_TRUE(log.empty());
        MoveTo(mover, {2.1f, 0});  // about 2 units in one step
        if (c.wallMoves.y > 0) MoveTo(wall, {1.017f, c.wallMoves.y / 2});
        Step();
        EXPECT_EQ(log, (std::vector<std::string>{"wall enter mover", "mover enter wall", "wall exit mover",
                                                 "mover exit wall"}));
        Destroy(wall->gameObject());
        Destroy(mover->gameObject());
        engine.RunFrames(1);
    }
}

// At 125 units a second a step covers about 2.08 units, some forty times the wall's width of 0.05.
// Left alone, the bullet would be about 62 units out after the 30 steps, so an x below 5 shows
// that the wall held it. Gravity is off to keep it on the wall's height.
TEST_F(PhysicsTest, FastDynamicBulletIsStoppedByAThinWall) {
    auto* wall = Make<BoxCollider2D>("wall", {5, 0}, false, false);
    wall->size = {0.05f, 4};
    GameObject* b = GameObject::Create("bullet");
    auto* rb = b->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetBullet(true);
    b->AddComponent<CircleCollider2D>()->radius = 0.05f;
    rb->SetVelocity({125, 0});
    for (int i = 0; i < 30; ++i) world.Step(kStep);
    EXPECT_LT(b->transform().position().x, 5);
}

struct QueryCase {
    const char* name;
    std::vector<std::string> expected;
};

TEST_F(PhysicsTest, OverlapQueriesReturnEachBodyOnce) {
    // The name has to be defined before NameToLayer and GetMask look it up below.
    PhysicsLayers::Define(8, "Enemy");
    const int enemyLayer = PhysicsLayers::NameToLayer("Enemy");
    // An enemy whose capsule is three Box2D shapes, plus a head collider.
    GameObject* boss = GameObject::Create("boss");
    boss->layer = enemyLayer;
    boss->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
    auto* capsule = boss->AddComponent<CapsuleCollider2D>();
    capsule->size = {1, 3};
    capsule->isTrigger = true;
    GameObject* head = GameObject::Create("head", boss);
    head->layer = enemyLayer;
    head->transform().localPosition = {0, 1.5f, 0};
    head->AddComponent<CircleCollider2D>()->radius = 0.5f;
    auto* minion = Make("minion", {2, 0}, true, false);
    minion->gameObject()->layer = enemyLayer;
    auto* castle = Make<BoxCollider2D>("castle", {0, -3}, false, false);
    castle->size = {12, 1};
    const LayerMask enemies = PhysicsLayers::GetMask({"Enemy"});

    // Turns hits into collider names, so a body listed twice or in another order shows up in the
    // comparison.
    auto names = [](const std::vector<Collider2D*>& hits) {
        std::vector<std::string> out;
        for (auto* c : hits) out.push_back(c->name());
        return out;
    };
    // The boss is hit through its capsule and through its head, yet appears once, under the name
    // of the collider on the root. The hits come in creation order.
    EXPECT_EQ(names(world.OverlapCircleAll({0, 0}, 10, enemies)), (std::vector<std::string>{"boss", "minion"}));
    EXPECT_EQ(names(world.OverlapCircleAll({0, 0}, 10)), (std::vector<std::string>{"boss", "minion", "castle"}));
    // The circle spans y from 1.7 to 2.1. The capsule ends at 1.5 and the head reaches 2, so only
    // the head is hit, and the result is then the head's own collider rather than the body's first
    // one.
    EXPECT_EQ(names(world.OverlapCircleAll({0, 1.9f}, 0.2f)), (std::vector<std::string>{"head"}));
    // The box does cover the castle, but the mask leaves it out, and the boss ends at y = -1.5,
    // above the box's top at -2.
    EXPECT_EQ(names(world.OverlapBoxAll({0, -3}, {12, 2}, 0, enemies)), (std::vector<std::string>{}));
    EXPECT_EQ(names(world.OverlapBoxAll({1, 0}, {4, 1}, 0, enemies)), (std::vector<std::string>{"boss", "minion"}));
    EXPECT_EQ(names(world.OverlapCapsuleAll({2.9f, 0}, {1, 4}, CapsuleDirection::Horizontal, 0)),
              (std::vector<std::string>{"minion"}));
    EXPECT_EQ(names(world.OverlapCapsuleAll({2, 0}, {4, 1}, CapsuleDirection::Horizontal, 0)),
              (std::vector<std::string>{"boss", "minion"}));
    // Queries see a transform moved since the last step.
    minion->gameObject()->transform().localPosition = {20, 0, 0};
    EXPECT_EQ(names(world.OverlapCircleAll({0, 0}, 10, enemies)), (std::vector<std::string>{"boss"}));
}

// No step is run: colliders must be found by queries as soon as they are made. The ally covers x
// from 2.5 to 3.5 and y from 2 to 4, so the points chosen lie 0.1 inside or outside an edge.
TEST_F(PhysicsTest, PointHitTestsForTaps) {
    auto* ally = Make<BoxCollider2D>("ally", {3, 3}, false, false);
    ally->size = {1, 2};
    auto* rock = Make<PolygonCollider2D>("rock", {-3, 0}, false, false);
    // Corners are relative to the object at (-3, 0), so the notch has its bottom at (-2, 1) in the
    // world. The point (-2, 1.8) is above it and misses, while (-1.1, 1.5) lies in the right
    // prong. A shape that filled in the hollow would hit both.
    rock->points = {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};  // concave
    EXPECT_EQ(world.OverlapPoint({3.4f, 3.9f}), ally);
    EXPECT_EQ(world.OverlapPoint({3.6f, 3}), nullptr);
    EXPECT_TRUE(ally->OverlapPoint({2.6f, 2.1f}));
    EXPECT_FALSE(ally->OverlapPoint({2.4f, 2.1f}));
    EXPECT_EQ(world.OverlapPoint({-2.5f, 0.5f}), rock);
    EXPECT_EQ(world.OverlapPoint({-2, 1.8f}), nullptr);  // in the notch
    EXPECT_FALSE(rock->OverlapPoint({-2, 1.8f}));
    EXPECT_TRUE(rock->OverlapPoint({-1.1f, 1.5f}));
}

TEST_F(PhysicsTest, WheelSpinsUnderATorqueImpulseAndComesToRest) {
    GameObject* wheel = GameObject::Create("wheel");
    auto* rb = wheel->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetAngularDrag(0.75f);
    wheel->AddComponent<CircleCollider2D>()->radius = 2;
    world.Step(kStep);
    rb->AddTorque(50, ForceMode2D::Impulse);
    world.Step(kStep);
    // Taken one step after the impulse as the mark to compare with: a second later the wheel must
    // turn more slowly, yet still have gained a positive angle.
    const float w0 = rb->angularVelocity();
    EXPECT_GT(w0, 0);
    for (int i = 0; i < 60; ++i) world.Step(kStep);
    EXPECT_LT(rb->angularVelocity(), w0);
    EXPECT_GT(wheel->transform().rotation(), 0);
    int steps = 0;
    // Waits for a speed of exactly 0, not merely a small one, and the checks below expect the body
    // to be asleep by then. The limit of 7200 steps, two minutes of simulated time, keeps a wheel
    // that never stops from hanging the test.
    while (rb->angularVelocity() != 0 && steps < 60 * 120) {
        world.Step(kStep);
        ++steps;
    }
    EXPECT_EQ(rb->angularVelocity(), 0);
    EXPECT_TRUE(rb->IsSleeping());
    // The wheel keeps the angle it stopped at.
    EXPECT_FLOAT_EQ(wheel->transform().rotation(), rb->rotation());
}

TEST_F(PhysicsTest, DynamicBodyMovesItsObjectAndFollowsATeleport) {
    GameObject* crate = GameObject::Create("crate");
    crate->transform().localPosition = {0, 10, 0};
    auto* rb = crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<BoxCollider2D>();
    for (int i = 0; i < 60; ++i) world.Step(kStep);
    // One second of free fall is about 4.9 units, which takes the crate from 10 to about 5.1, at a
    // speed near -9.8.
    EXPECT_LT(crate->transform().position().y, 6);  // fell about 4.9 units
    EXPECT_LT(rb->velocity().y, -9);
    // The transform is normally written by the body here, so a value set from outside has to win
    // over the body's own position at the next step. Even with its falling speed kept, the crate
    // drops only about 0.17 in that step, which the bound of 9.5 allows for.
    crate->transform().localPosition = {3, 10, 0};
    world.Step(kStep);
    EXPECT_NEAR(crate->transform().position().x, 3, 1e-4f);
    EXPECT_GT(crate->transform().position().y, 9.5f);
    // Compared for exact equality after 30 steps: a frozen body may not drift at all, although it
    // was falling a moment before.
    rb->SetFreezeAll(true);
    const Vector3 held = crate->transform().position();
    for (int i = 0; i < 30; ++i) world.Step(kStep);
    EXPECT_EQ(crate->transform().position(), held);
}

// Neither Step nor DeliverTriggers is called by hand; the engine's frames must do both. The first
// frames run with the two apart, so the enters can only come from the move, and they must appear
// once although several frames follow it.
TEST_F(PhysicsTest, TheEngineStepsAndDeliversInItsFrame) {
    Time::SetFixedDeltaTime(1.0f / 50);
    auto* zone = Make("zone", {0, 0}, true);
    auto* enemy = Make("enemy", {5, 0}, false);
    engine.RunFrames(3);
    MoveTo(enemy, {0.2f, 0});
    engine.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter enemy", "enemy enter zone"}));
    (void)zone;
}

}  // namespace

TEST_F(PhysicsTest, RemovingAColliderLooksOnlyAtItsOwnPairs) {
    // A crowd of triggers on one spot (every two make a pair) and, away from
    // them, one trigger touching three walls: the removal of that trigger
    // must not walk the crowd's pairs.
    auto visitsToRemove = [this](int crowd, float y) {
        // All of the crowd share one spot, so n of them make n * (n - 1) / 2 pairs: 3 for the
        // first call and 1770 for the second. They stand at x = 50, out of reach of the lone
        // trigger.
        for (int i = 0; i < crowd; ++i) Make("crowd", {50, y}, true, false)->radius = 1;
        auto* lone = Make("lone", {0, y}, true, false);
        lone->radius = 1;
        // The walls overlap each other too, but none is a trigger, so they add no pairs beyond the
        // three with the lone one.
        for (float x : {-0.5f, 0.0f, 0.5f}) Make("wall", {x, y}, false, false);
        Step();
        const size_t pairs = world.TriggerPairCount();
        // Read just before the disable, so the difference returned counts the visits of that one
        // removal and none from the setup.
        const size_t before = world.RemovalPairVisits();
        lone->SetEnabled(false);
        EXPECT_EQ(pairs - world.TriggerPairCount(), 3u) << "its three contacts end";
        return world.RemovalPairVisits() - before;
    };
    EXPECT_EQ(visitsToRemove(3, 0), 3u);
    const size_t few = world.TriggerPairCount();
    // Another y keeps this group apart from what the first call left in the world.
    EXPECT_EQ(visitsToRemove(60, 100), 3u) << "1770 more pairs in the world, the same work";
    // The lone trigger's three pairs are already gone in both counts, so exactly the second
    // crowd's pairs are added.
    EXPECT_EQ(world.TriggerPairCount(), few + 60 * 59 / 2);
}

namespace {

// A crowd of walkers on a layer that does not collide with itself, packed
// ever tighter on the same ground, with a few shots among them: the trigger
// search hands each walker only what it may touch, so its work grows with
// the crowd, not with the crowd's square.
TEST_F(PhysicsTest, ATighterCrowdThatIgnoresItselfCostsItsSizeNotItsSquare) {
    constexpr int kCrowdLayer = 12;
    world.IgnoreLayerCollision(kCrowdLayer, kCrowdLayer);
    auto candidatesPerStep = [this](int crowd) {
        std::vector<Collider2D*> walkers, shots;
        // The grid is square, so the crowd should be a square number: 100 gives rows of 10 spaced
        // 0.4 apart, 400 gives rows of 20 spaced 0.2 apart. Walkers 1 wide and 1.2 high overlap
        // many neighbours in either case.
        const int side = static_cast<int>(std::lround(std::sqrt(crowd)));
        for (int i = 0; i < crowd; ++i) {
            const float x = -2.0f + 4.0f * static_cast<float>(i % side) / static_cast<float>(side);
            const float y = -2.0f + 4.0f * static_cast<float>(i / side) / static_cast<float>(side);
            auto* w = Make<BoxCollider2D>("walker", {x, y}, true, false);
            w->size = {1, 1.2f};
            w->gameObject()->layer = kCrowdLayer;
            walkers.push_back(w);
        }
        for (int i = 0; i < 4; ++i) {
            auto* shot = Make("shot", {-1.5f + static_cast<float>(i), 0}, true, false);
            shot->radius = 0.1f;
            shots.push_back(shot);
        }
        // Brings the new objects into the world before the counter is read, so the cost of the
        // first step stays out of the average.
        Step();
        const size_t before = world.SearchCandidates();
        for (int s = 0; s < 5; ++s) {
            // Every walker is moved in each step, so the search cannot pass over them as
            // unchanged.
            for (Collider2D* w : walkers) w->gameObject()->transform().localPosition.y -= 0.02f;
            Step();
        }
        const size_t perStep = (world.SearchCandidates() - before) / 5;
        // The crowd is removed before the next call, or the larger run would also be charged for
        // the smaller one.
        for (Collider2D* w : walkers) Destroy(w->gameObject());
        for (Collider2D* shot : shots) Destroy(shot->gameObject());
        engine.Frame();
        return perStep;
    };
    const size_t small = candidatesPerStep(100);
    const size_t large = candidatesPerStep(400);
    // Without this, a counter that stayed at 0 would satisfy the limit below.
    EXPECT_GT(small, 0u);
    // Four times the walkers on the same ground: about four times the work
    // (each two walkers that overlap would make it sixteen).
    EXPECT_LE(large, small * 5) << small << " -> " << large;
}

// Triggers with a body of their own are found by queries and by other
// colliders wherever they go: far across the field, very far away, grown
// very large, moved to another layer, turned into a plain collider and back.
TEST_F(PhysicsTest, TriggersAreFoundWhereverTheyAreMoved) {
    struct Case {
        const char* what;
        // Changes the trigger in place after it has been through a step, so its existing shape
        // must be updated.
        std::function<void(CircleCollider2D&)> change;
        Vector2 probe;       // where a point query and a small wall look for it
        bool foundByLayer3;  // a query of layer 3 only
    };
    const Case cases[] = {
        {"as made", [](CircleCollider2D&) {}, {0, 0}, false},
        {"moved across the field",
         [](CircleCollider2D& c) {
             c.gameObject()->transform().localPosition = {37.5f, -21};
         },
         {37.5f, -21},
         false},
        {"moved very far away",
         [](CircleCollider2D& c) {
             c.gameObject()->transform().localPosition = {2e5f, -3e5f};
         },
         {2e5f, -3e5f},
         false},
        {"grown larger than the field", [](CircleCollider2D& c) { c.radius = 400; }, {-350, 0}, false},
        {"moved to another layer", [](CircleCollider2D& c) { c.gameObject()->layer = 3; }, {0, 0}, true},
        {"turned into a plain collider", [](CircleCollider2D& c) { c.isTrigger = false; }, {0, 0}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto* t = Make("t", {0, 0}, true);
        t->radius = 0.5f;
        Step();
        k.change(*t);
        // Carries the change into the physics without a step, so the queries below are answered
        // from the new state and no contact is made yet.
        world.SyncTransforms();
        EXPECT_EQ(world.OverlapPoint(k.probe), t);
        // A mask of layer 3 alone must find the trigger only in the case that moved it there; a
        // change of layer has to reach the shapes already made.
        EXPECT_EQ(world.OverlapCircle(k.probe, 0.1f, PhysicsLayers::Bit(3)), k.foundByLayer3 ? t : nullptr);
        // Something that comes to it makes a contact (with a trigger on the
        // other side when it is no longer one itself).
        auto* visitor = Make("visitor", k.probe + Vector2{0, 1000}, !t->isTrigger);
        // It waits 1000 units above the probe point, outside even the trigger grown to a radius of
        // 400, so its enter can only come from the move below.
        visitor->radius = 0.2f;
        Step();
        log.clear();
        MoveTo(visitor, k.probe);
        Step();
        EXPECT_EQ(log, (std::vector<std::string>{"t enter visitor", "visitor enter t"}));
        // Takes the visitor away from both points queried next, so a hit there can only be the
        // trigger.
        MoveTo(visitor, {100, 100});
        // Back as it was: a plain trigger again, found where it is.
        t->isTrigger = true;
        MoveTo(t, {-3, 3});
        t->radius = 0.5f;
        world.SyncTransforms();
        EXPECT_EQ(world.OverlapPoint({-3, 3}), t);
        // Nothing may be left behind at the old place, neither from the former position nor from
        // the former size.
        EXPECT_EQ(world.OverlapPoint(k.probe), nullptr);
        Destroy(t->gameObject());
        Destroy(visitor->gameObject());
        engine.Frame();
        log.clear();
    }
}

TEST_F(PhysicsTest, ShapesFollowEverythingTheyAreMadeOfWhileTheirObjectMoves) {
    // Each case makes a trigger that walks along x every step, changes one
    // thing its outline is made of, and looks for it at a point (relative to
    // where it walks) that only the changed outline covers.
    struct Made {
        // The collider a query should return, kept apart from the object that is moved: in the
        // cases with a parent they belong to different objects.
        Collider2D* collider;
        GameObject* walker;
    };
    struct Case {
        const char* what;
        // Run inside the loop, so each case's objects are made only when its turn comes.
        std::function<Made()> make;
        std::function<void(Collider2D&)> change;
        Vector2 probe;
    };
    // For colliders whose own object does the walking.
    auto own = []<class C>(C* c) { return Made{c, c->gameObject()}; };
    // The pointer passed in only carries the collider type and is never read, which is why callers
    // hand over a typed null. The child stays at its parent's origin and the parent walks, so the
    // collider moves without its own transform being written.
    auto underParent = []<class C>(C*) {
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child", parent);
        C* c = child->AddComponent<C>();
        c->isTrigger = true;
        return Made{c, parent};
    };
    const Case cases[] = {
        {"a box grown",
         [&] {
             return own(Make<BoxCollider2D>("t", {0, 0}, true));
         },
         [](Collider2D& c) {
             static_cast<BoxCollider2D&>(c).size = {2, 1};
         },
         {0.8f, 0}},
        {"a circle's radius grown",
         [&] {
             return own(Make("t", {0, 0}, true));
         },
         [](Collider2D& c) { static_cast<CircleCollider2D&>(c).radius = 1; },
         {0.8f, 0}},
        {"a capsule laid down",
         [&] {
             auto* c = Make<CapsuleCollider2D>("t", {0, 0}, true);
             c->size = {2, 0.4f};  // upright: a small round; lying: a long one
             return own(c);
         },
         [](Collider2D& c) { static_cast<CapsuleCollider2D&>(c).direction = CapsuleDirection::Horizontal; },
         {0.8f, 0}},
        {"a polygon's corners moved",
         [&] {
             return own(Make<PolygonCollider2D>("t", {0, 0}, true));
         },
         [](Collider2D& c) {
             static_cast<PolygonCollider2D&>(c).points = {{-0.5f, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-0.5f, 0.5f}};
         },
         {0.8f, 0}},
        {"the offset moved",
         [&] {
             return own(Make("t", {0, 0}, true));
         },
         [](Collider2D& c) {
             c.offset = {0.6f, 0};
         },
         {0.8f, 0}},
        {"its object scaled",
         [&] {
             return own(Make("t", {0, 0}, true));
         },
         [](Collider2D& c) {
             c.gameObject()->transform().localScale = {2, 2, 1};
         },
         {0.8f, 0}},
        {"its parent scaled",
         [&] { return underParent(static_cast<CircleCollider2D*>(nullptr)); },
         [](Collider2D& c) {
             c.gameObject()->parent()->transform().localScale = {2, 2, 1};
         },
         {0.8f, 0}},
        {"its parent turned",
         [&] {
             Made m = underParent(static_cast<BoxCollider2D*>(nullptr));
             // Before the turn the box reaches only 0.1 above its centre; turned by 90 degrees it
             // reaches 1, and so covers the probe at y = 0.8.
             static_cast<BoxCollider2D*>(m.collider)->size = {2, 0.2f};
             return m;
         },
         [](Collider2D& c) { c.gameObject()->parent()->transform().localRotation = 90; },
         {0, 0.8f}},
        {"moved on its rigidbody",
         [&] {
             Made m = underParent(static_cast<CircleCollider2D*>(nullptr));
             // The body sits on the walking parent, so moving the child shifts the shape within
             // its body, a different change from the body itself moving.
             m.walker->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
             return m;
         },
         [](Collider2D& c) {
             c.gameObject()->transform().localPosition = {0.8f, 0, 0};
         },
         {0.8f, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Made m = k.make();
        float x = 0;
        // Moves by 0.05 and then steps. The change is made just before such a walk, so both arrive
        // in the same step: treating the collider as merely moved would keep the old outline and
        // miss the probe.
        auto walk = [&] {
            x += 0.05f;
            m.walker->transform().localPosition = {x, 0, 0};
            Step();
        };
        for (int i = 0; i < 3; ++i) walk();
        // Shows that the old outline does not cover the point, so the hit after the change can
        // only come from the new one.
        EXPECT_EQ(world.OverlapPoint({x + k.probe.x, k.probe.y}), nullptr) << "before the change";
        k.change(*m.collider);
        walk();
        EXPECT_EQ(world.OverlapPoint({x + k.probe.x, k.probe.y}), m.collider) << "after the change";
        // One more move with nothing else changed: the new outline must stay with the object and
        // not fall back.
        walk();
        EXPECT_EQ(world.OverlapPoint({x + k.probe.x, k.probe.y}), m.collider) << "a step later";
        Destroy(m.walker);
        engine.Frame();
    }
}

}  // namespace

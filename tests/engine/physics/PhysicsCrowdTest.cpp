// A recorded crowd: walkers of every shape crossing zones and the castle,
// slow and fast shots (some faster than a shape's width per step), walkers
// turned off and on again, a zone that grows and one that turns. The whole
// run's trigger events, in order, are held against the run recorded when the
// trigger search was last known good: any change to how the physics finds,
// orders or ends contacts shows here as a different log.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;

namespace {

struct Recorder : Component, ITriggerHandler {
    std::vector<std::string>* log = nullptr;
    const int* step = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override { Add("+", other); }
    void OnTriggerExit2D(Collider2D* other) override { Add("-", other); }
    void Add(const char* what, Collider2D* other) {
        if (log) log->push_back(std::to_string(*step) + " " + name() + what + other->name());
    }
};

// A small generator of its own, so the crowd does not depend on the game's.
struct Lcg {
    uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

uint64_t Digest(const std::vector<std::string>& log) {
    uint64_t h = 1469598103934665603ull;
    for (const auto& line : log) {
        for (unsigned char c : line) h = (h ^ c) * 1099511628211ull;
        h = (h ^ '\n') * 1099511628211ull;
    }
    return h;
}

struct Walker {
    GameObject* object;
    Collider2D* collider;
    float vx, vy, spin;
};

class PhysicsCrowdTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    std::vector<std::string> log;  // outlives the engine, whose teardown still sends exits
    int step = 0;
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Get();
    std::vector<Walker> walkers;

    template <class C>
    C* Make(const std::string& name, Vector2 pos, bool trigger) {
        GameObject* g = GameObject::Create(name);
        g->transform().localPosition = {pos.x, pos.y, 0};
        auto* r = g->AddComponent<Recorder>();
        r->log = &log;
        r->step = &step;
        C* c = g->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }

    void RunCrowd(int walkerCount, int shotCount, int steps) {
        Lcg rng{7};
        auto* castle = Make<BoxCollider2D>("castle", {0, -9}, true);
        castle->size = {12, 1};
        auto* aura = Make<CircleCollider2D>("aura", {-2, 0}, true);
        aura->radius = 1.5f;
        auto* growing = Make<CircleCollider2D>("grow", {2.5f, 3}, true);
        growing->radius = 0.15f;
        auto* turning = Make<BoxCollider2D>("turn", {0, 5}, true);
        turning->size = {4, 0.3f};
        for (int i = 0; i < walkerCount; ++i) {
            const Vector2 at{rng.Range(-5, 5), rng.Range(-8, 10)};
            const std::string name = "w" + std::to_string(i);
            Collider2D* c = nullptr;
            switch (i % 4) {
                case 0: {
                    auto* k = Make<CircleCollider2D>(name, at, i % 8 == 0);
                    k->radius = rng.Range(0.2f, 0.4f);
                    c = k;
                    break;
                }
                case 1: {
                    auto* b = Make<BoxCollider2D>(name, at, false);
                    b->size = {0.6f, 0.9f};
                    c = b;
                    break;
                }
                case 2: {
                    auto* k = Make<CapsuleCollider2D>(name, at, false);
                    k->size = {0.5f, 1.2f};
                    c = k;
                    break;
                }
                default: {
                    auto* p = Make<PolygonCollider2D>(name, at, i % 3 == 0);
                    p->points = {{-0.3f, -0.3f}, {0.4f, -0.2f}, {0.1f, 0.4f}};
                    c = p;
                    break;
                }
            }
            walkers.push_back({c->gameObject(), c, rng.Range(-0.3f, 0.3f), -rng.Range(0.2f, 1.5f),
                               i % 5 == 0 ? rng.Range(-90, 90) : 0.0f});
        }
        for (int i = 0; i < shotCount; ++i) {
            auto* shot = Make<CircleCollider2D>("s" + std::to_string(i), {rng.Range(-5, 5), -8}, true);
            shot->radius = 0.05f;
            // One in four flies faster than it is wide in a step many times over.
            walkers.push_back({shot->gameObject(), shot, rng.Range(-2, 2), i % 4 == 0 ? 125.0f : rng.Range(8, 14), 0});
        }
        for (step = 0; step < steps; ++step) {
            for (size_t i = 0; i < walkers.size(); ++i) {
                Walker& w = walkers[i];
                Vector3& p = w.object->transform().localPosition;
                p.x += w.vx * kStep;
                p.y += w.vy * kStep;
                if (p.y < -10) p.y = 10;
                if (p.y > 11) p = {rng.Range(-5, 5), -8, 0};
                w.object->transform().localRotation += w.spin * kStep;
                // Now and then a walker is turned off, and back on a little later.
                if ((step + static_cast<int>(i)) % 97 == 0) w.collider->SetEnabled(!w.collider->enabled());
            }
            growing->radius = step % 60 < 30 ? 0.15f : 0.6f;
            turning->gameObject()->transform().localRotation = static_cast<float>(step) * 3;
            world.Step(kStep);
            world.DeliverTriggers();
        }
    }
};

TEST_F(PhysicsCrowdTest, ARecordedCrowdGetsTheSameContactsInTheSameOrder) {
    RunCrowd(160, 40, 600);
    ASSERT_FALSE(log.empty());
    // The run as recorded: how many events, and a digest of all of them.
    EXPECT_EQ(log.size(), 32358u);
    EXPECT_EQ(Digest(log), 10095834498292235775ull);
    if (HasFailure())
        for (size_t i = 0; i < log.size() && i < 30; ++i) ADD_FAILURE() << log[i];
}

}  // namespace

// Per-frame costs of tweens and physics on the headless fixed-step clock,
// against the 16.7 ms budget of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

struct Counter : Component, ITriggerHandler {
    int64_t* events = nullptr;
    void OnTriggerEnter2D(Collider2D*) override { ++*events; }
    void OnTriggerExit2D(Collider2D*) override { ++*events; }
};

struct Mover {
    GameObject* obj;
    Vector2 velocity;
};

// 300 trigger circles flying across a 20 x 20 field at up to 10 units a
// second, bouncing off its edges, over 60 solid enemies and a castle wall.
struct SensorField {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Get();
    std::vector<Mover> movers;
    int64_t events = 0;

    SensorField() {
        Random::Seed(7);
        auto& rng = Random::Shared();
        for (int i = 0; i < 60; ++i) {
            GameObject* e = GameObject::Create("enemy");
            e->transform().localPosition = {rng.Range(-10.0f, 10.0f), rng.Range(-10.0f, 10.0f), 0};
            e->AddComponent<CircleCollider2D>()->radius = 0.4f;
            e->AddComponent<Counter>()->events = &events;
        }
        GameObject* wall = GameObject::Create("castle");
        wall->transform().localPosition = {0, -10, 0};
        wall->AddComponent<BoxCollider2D>()->size = {20, 0.2f};
        for (int i = 0; i < 300; ++i) {
            GameObject* s = GameObject::Create("sensor");
            s->transform().localPosition = {rng.Range(-10.0f, 10.0f), rng.Range(-10.0f, 10.0f), 0};
            auto* c = s->AddComponent<CircleCollider2D>();
            c->radius = 0.3f;
            c->isTrigger = true;
            movers.push_back({s, {rng.Range(-10.0f, 10.0f), rng.Range(-10.0f, 10.0f)}});
        }
    }

    void Move(float dt) {
        for (auto& m : movers) {
            Vector3& p = m.obj->transform().localPosition;
            p.x += m.velocity.x * dt;
            p.y += m.velocity.y * dt;
            if (std::abs(p.x) > 10) m.velocity.x = -m.velocity.x;
            if (std::abs(p.y) > 10) m.velocity.y = -m.velocity.y;
        }
    }
};

// One physics step (sync, Box2D step, trigger search) and its deliveries.
void BM_PhysicsStep300MovingSensors(benchmark::State& state) {
    SensorField f;
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        f.Move(dt);
        f.world.Step(dt);
        f.world.DeliverTriggers();
    }
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(f.events), benchmark::Counter::kAvgIterations);
    state.counters["pairs"] = static_cast<double>(f.world.TriggerPairCount());
}
BENCHMARK(BM_PhysicsStep300MovingSensors)->Unit(benchmark::kMillisecond);

// The same field at 2.5 units a frame (fast movers): every step is swept.
void BM_PhysicsStep300FastSensors(benchmark::State& state) {
    SensorField f;
    for (auto& m : f.movers) m.velocity = m.velocity * 15;
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        f.Move(dt);
        f.world.Step(dt);
        f.world.DeliverTriggers();
    }
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(f.events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep300FastSensors)->Unit(benchmark::kMillisecond);

// The physics of a battle frame on its own: 300 solid enemies walking
// slowly and 100 small arrow triggers flying up through them at 12 units a
// second, wrapping from the top of the field to the bottom.
void BM_PhysicsStepBattleField(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Get();
    int64_t events = 0;
    std::vector<Mover> movers;
    for (int i = 0; i < 300; ++i) {
        GameObject* e = GameObject::Create("enemy");
        e->transform().localPosition = {-5 + (i % 20) * 0.5f, -8 + (i / 20) * 1.0f, 0};
        e->transform().localScale = {0.4f, 0.4f, 1};
        e->AddComponent<CircleCollider2D>()->radius = 0.3f;
        movers.push_back({e, {i % 2 ? 0.5f : -0.5f, 0}});
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* a = GameObject::Create("arrow");
        a->transform().localPosition = {-4.5f + (i % 10), -9 + (i / 10) * 1.8f, 0};
        auto* c = a->AddComponent<CircleCollider2D>();
        c->radius = 0.05f;
        c->isTrigger = true;
        a->AddComponent<Counter>()->events = &events;
        movers.push_back({a, {0, 12}});
    }
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        for (auto& m : movers) {
            Vector3& p = m.obj->transform().localPosition;
            p.x += m.velocity.x * dt;
            p.y += m.velocity.y * dt;
            if (p.x > 5) p.x = -5;
            if (p.x < -5) p.x = 5;
            if (p.y > 9) p.y = -9;
        }
        world.Step(dt);
        world.DeliverTriggers();
    }
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepBattleField)->Unit(benchmark::kMicrosecond);

// 1,000 tweens running at once (moves, scales and fades, looping), one whole
// engine frame each.
void BM_Frame1000Tweens(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        GameObject* g = GameObject::Create("t");
        switch (i % 3) {
            case 0: Tweens::LocalMove(g, {5, 5, 0}, 1.0f)->SetLoops(-1, LoopType::Yoyo); break;
            case 1: Tweens::Scale(g, 1.4f, 0.2f)->SetEase(Ease::OutQuart)->SetLoops(-1, LoopType::Yoyo); break;
            default:
                Tweens::NewSequence()
                    ->Append(Tweens::Rotate(g, 90, 0.5f))
                    ->Append(Tweens::LocalMoveY(g, 2, 0.5f)->SetEase(Ease::InCirc))
                    ->SetLoops(-1, LoopType::Restart);
        }
    }
    for (auto _ : state) engine.Frame();
    state.counters["tweens"] = static_cast<double>(TweenManager::Get().ActiveCount());
}
BENCHMARK(BM_Frame1000Tweens)->Unit(benchmark::kMillisecond);

// An empty frame, to subtract from the one above.
void BM_EmptyFrameForTweens(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) GameObject::Create("t");
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_EmptyFrameForTweens)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// 50 circle queries (heroes and skills looking for enemies) among the same
// field, between two steps.
void BM_50OverlapCircleQueries(benchmark::State& state) {
    SensorField f;
    f.world.Step(1.0f / 60);
    size_t hits = 0;
    for (auto _ : state) {
        f.Move(1.0f / 60);
        for (int i = 0; i < 50; ++i) hits += f.world.OverlapCircleAll({static_cast<float>(i % 10) - 5, 0}, 3).size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_50OverlapCircleQueries)->Unit(benchmark::kMillisecond);
}  // namespace

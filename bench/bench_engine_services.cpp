// Costs of the engine's services that grow with a battle's crowd, each among
// `range(0)` objects (300 to 4,800, the crowd curve's range):
//  - a component disabled and enabled again among objects that each own
//    routines (a walker that stops its walk, a stunned enemy);
//  - pooled objects destroyed and made again in a big pool (what leaving a
//    pool costs);
//  - a physics step of trigger colliders that move but keep their sizes (the
//    shapes on their bodies stay as they are).
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/PoolManager.h"

namespace {

using namespace engine;

Routine WaitLong() {
    for (;;) co_await WaitSeconds(1e9f);
}

struct Walker : Component {
    void OnEnable() override {
        StartCoroutine(WaitLong());
        StartCoroutine(WaitLong());
    }
};

// 50 walkers switched off and on again (their two routines stop and start
// again) among `range(0)` walkers, and a frame; the frame alone is below.
void SwitchWalkers(benchmark::State& state, int perFrame) {
    Engine engine;
    std::vector<Walker*> walkers;
    for (int64_t i = 0; i < state.range(0); ++i)
        walkers.push_back(GameObject::Create("walker")->AddComponent<Walker>());
    engine.Frame();
    size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) {
            Walker* w = walkers[next++ % walkers.size()];
            w->SetEnabled(false);
            w->SetEnabled(true);
        }
        engine.Frame();
    }
    state.counters["routines"] = static_cast<double>(engine.routines().Count());
}
void BM_DisableAmongRoutineOwners(benchmark::State& state) { SwitchWalkers(state, 50); }
BENCHMARK(BM_DisableAmongRoutineOwners)->Arg(300)->Arg(1200)->Arg(4800)->Unit(benchmark::kMicrosecond);

void BM_FrameAmongRoutineOwners(benchmark::State& state) { SwitchWalkers(state, 0); }
BENCHMARK(BM_FrameAmongRoutineOwners)->Arg(300)->Arg(1200)->Arg(4800)->Unit(benchmark::kMicrosecond);

// 50 pooled objects destroyed and 50 spawned in their place each frame, in a
// pool of `range(0)` spawned objects.
void BM_PoolDestroyChurn(benchmark::State& state) {
    Engine engine;
    Templates::Register("bench-shot", [](GameObject&, bool&) {});
    PoolManager& pools = PoolManager::Of(engine);
    std::deque<Ref<GameObject>> live;
    for (int64_t i = 0; i < state.range(0); ++i) live.emplace_back(pools.Spawn("shots", "bench-shot"));
    engine.Frame();
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            Destroy(live.front().get());
            live.pop_front();
            live.emplace_back(pools.Spawn("shots", "bench-shot"));
        }
        engine.Frame();
    }
    state.counters["spawned"] = pools.SpawnedCount("shots");
}
BENCHMARK(BM_PoolDestroyChurn)->Arg(300)->Arg(1200)->Arg(4800)->Unit(benchmark::kMicrosecond);

// `range(0)` trigger circles and boxes on a layer that ignores itself, each
// moved a little every step, and one physics step each.
void BM_PhysicsStepMovingTriggers(benchmark::State& state) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    world.IgnoreLayerCollision(8, 8);
    const int64_t n = state.range(0);
    std::vector<GameObject*> movers;
    for (int64_t i = 0; i < n; ++i) {
        GameObject* g = GameObject::Create("mover");
        g->layer = 8;
        const float x = static_cast<float>(i % 60) * 0.5f - 15;
        const float y = static_cast<float>(i / 60) * 0.5f - 20;
        g->transform().SetPosition({x, y, 0});
        if (i % 2) {
            auto* c = g->AddComponent<CircleCollider2D>();
            c->radius = 0.2f;
            c->isTrigger = true;
        } else {
            auto* b = g->AddComponent<BoxCollider2D>();
            b->size = {0.3f, 0.4f};
            b->isTrigger = true;
        }
        movers.push_back(g);
    }
    world.Step(1.0f / 60);
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        const float dx = 0.01f * std::sin(t);
        for (GameObject* g : movers) {
            const Vector3 p = g->transform().position();
            g->transform().SetPosition({p.x + dx, p.y - 0.005f, 0});
        }
        world.Step(1.0f / 60);
    }
    state.counters["colliders"] = static_cast<double>(world.ColliderCount());
}
BENCHMARK(BM_PhysicsStepMovingTriggers)->Arg(300)->Arg(1200)->Arg(4800)->Unit(benchmark::kMicrosecond);

}  // namespace

// Frame costs of the engine core on the headless fixed-step clock.
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

struct Holder : engine::Component {};

engine::Routine WaitLong() {
    for (;;) co_await engine::WaitSeconds(1e9f);
}

engine::Routine EveryFrame() {
    for (;;) co_await engine::NextFrame();
}

// An empty frame: nothing in the scene, every phase still runs.
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_EmptyFrame);

// A frame with 10,000 routines waiting on time (none resumes).
void BM_FrameWith10kWaitingRoutines(benchmark::State& state) {
    engine::Engine engine;
    auto* holder = engine::GameObject::Create("holder")->AddComponent<Holder>();
    for (int i = 0; i < 10000; ++i) holder->StartCoroutine(WaitLong());
    engine.Frame();
    for (auto _ : state) engine.Frame();
    state.counters["routines"] = static_cast<double>(engine.routines().Count());
}
BENCHMARK(BM_FrameWith10kWaitingRoutines);

// A frame with 10,000 routines that resume every frame.
void BM_FrameWith10kResumingRoutines(benchmark::State& state) {
    engine::Engine engine;
    auto* holder = engine::GameObject::Create("holder")->AddComponent<Holder>();
    for (int i = 0; i < 10000; ++i) holder->StartCoroutine(EveryFrame());
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_FrameWith10kResumingRoutines);

}  // namespace

// One frame of a hero battle: the main hero and four allies firing into 60
// goblins with every skill cycling (auto attack and auto skill on), headless
// and through the software renderer at 540 x 960. The frame budget is 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/HeroesBattleScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SdlRenderer.h"
#include "heroes/templates/HeroTemplates.h"

namespace {

struct HeroBattle {
    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<engine::Engine> engine;
};

std::unique_ptr<HeroBattle> MakeBattle(int mainHero, bool rendered) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto b = std::make_unique<HeroBattle>();
    if (rendered) {
        std::string error;
        b->renderer = engine::SdlRenderer::CreateOffscreen(540, 960, error);
        if (!b->renderer) return nullptr;
    }
    b->engine = std::make_unique<engine::Engine>();
    quorvel::heroes::RegisterBattleTemplates();
    quorvel::app::BuildHeroesBattle(mainHero, 60);
    if (rendered) {
        HeroBattle* raw = b.get();
        b->engine->AddHook(engine::Phase::Render, [raw] {
            engine::RenderPass::DrawFrame(*raw->engine, *raw->renderer, engine::Color{74, 112, 62});
        });
    }
    // Past the skill buttons' opening lock and the first automatic skills.
    b->engine->RunFrames(60 * 14);
    return b;
}

void Run(benchmark::State& state, bool rendered) {
    auto b = MakeBattle(static_cast<int>(state.range(0)), rendered);
    if (!b) return state.SkipWithError("no renderer");
    for (auto _ : state) b->engine->Frame();
    state.counters["projectiles"] = engine::PoolManager::Get().SpawnedCount("Bullet");
    state.counters["budget_ms"] = 16.7;
}

void BM_HeroBattleFrameHeadless(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_HeroBattleFrameHeadless)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_HeroBattleFrameRendered(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_HeroBattleFrameRendered)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace

// The battle scene: one rendered frame of the campaign scene (battlefield,
// castle, HUD) through the software renderer at 540 x 960 against the
// 16.7 ms budget, and the scene run headless as simulated seconds per second
// of wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "battle/GamePlayScene.h"
#include "data/DataService.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"

namespace {

using namespace engine;

// The frame hook and the overlay keep plain pointers to the engine and the renderer, so the order
// of teardown matters: the overlay comes off first, the engine goes next, and the renderer goes
// last with the members.
struct Run {
    std::unique_ptr<RenderBackend> renderer;
    std::unique_ptr<Engine> engine;
    int overlay = 0;
    ~Run() {
        // The overlay draws this run's canvases: it goes with the run.
        if (overlay) RenderPass::RemoveOverlay(overlay);
        engine.reset();
    }
};

// Returns null when no offscreen renderer could be made, which can happen only with draw set; both
// benchmarks check for it and skip.
std::unique_ptr<Run> StartBattle(bool draw) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto r = std::make_unique<Run>();
    std::string error;
    if (draw)
        r->renderer = SdlRenderer::CreateOffscreen(540, 960, error);
    else
        r->renderer = std::make_unique<NullRenderer>(540, 960);
    if (!r->renderer) return nullptr;
    const auto dir = std::filesystem::temp_directory_path() / "quorvel-bench-battle";
    // A save left by an earlier run could change the state the battle starts from, so the folder
    // is wiped before anything opens it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DataFolder::Set(dir);
    Preferences::Shared().Open(dir);
    // The content the build packed sits beside the benchmark programs.
    Resources::SetGeneratedRoot(std::filesystem::canonical("/proc/self/exe").parent_path() / "assets");
    r->engine = std::make_unique<Engine>();
    GameObject* holder = GameObject::Create("GameTextAssets");
    // Loading the battle scene below would otherwise destroy the holder.
    DontDestroyOnLoad(holder);
    holder->AddComponent<quorvel::data::GameTextAssets>()->LoadFromResources();
    auto* data = quorvel::data::GameDataManager::GetInstance();
    data->curLevelSelect = data->GetListLevelSave().GetLevel(1, 1);
    quorvel::battle::RegisterGamePlayScene();
    SceneManager::LoadScene(quorvel::battle::kGamePlaySceneName);
    // The callbacks capture these plain pointers and not r, a local that is gone once the function
    // returns; the objects themselves stay put when the unique_ptr is handed over.
    RenderBackend* backend = r->renderer.get();
    Engine* engine = r->engine.get();
    r->engine->AddHook(Phase::Render, [engine, backend] {
        RenderPass::DrawFrame(*engine, *backend, Color{12, 10, 20});
    });
    r->overlay = RenderPass::AddOverlay([engine](RenderBackend& b) { ui::Canvas::DrawAll(*engine, b); });
    // At 60 frames a second this is 4 simulated seconds, spent here so that the timed loops leave
    // them out.
    r->engine->RunFrames(240);  // heroes placed, the first wave due
    return r;
}

void BM_BattleSceneFrame540x960(benchmark::State& state) {
    auto r = StartBattle(true);
    if (!r) return state.SkipWithError("no renderer");
    for (auto _ : state) r->engine->Frame();
    state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_BattleSceneFrame540x960)->Unit(benchmark::kMillisecond);

void BM_BattleSceneHeadless(benchmark::State& state) {
    auto r = StartBattle(false);
    if (!r) return state.SkipWithError("no renderer");
    int64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        r->engine->Frame();
        ++frames;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Each frame counts as 1/60 s: 6000 frames are 100 simulated seconds, and 2 s of wall time
    // then gives 50.
    state.counters["simulated_per_wall"] = wall > 0 ? (static_cast<double>(frames) / 60.0) / wall : 0;
}
BENCHMARK(BM_BattleSceneHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

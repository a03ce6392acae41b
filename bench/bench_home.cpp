// The home hub: one frame of the hub on its fight tab (logic and layout, and
// with the software renderer drawing the whole canvas), and the frame that
// starts a tab switch (the cover, the new page's enable and disable, the tab
// bar's tweens) and a whole switch from tap to the cover gone.
//
// The frame budget is 16.7 ms at 60 frames per second.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "data/PlayerManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "home/hub/GameTabbar.h"
#include "home/hub/HomeController.h"
#include "home/templates/HomeScene.h"

namespace {

using namespace engine;
using quorvel::home::HomeController;

struct HomeBench {
    quorvel::bench::BenchGame game;
    Engine* engine = game.engine.get();
    HomeController* hub = nullptr;

    explicit HomeBench(bool draw) : game({.tag = "home", .draw = draw}) {
        game.LoadTextAndData();
        quorvel::home::RegisterHomeScene();
        SceneManager::LoadScene(HomeController::kSceneName);
        engine->RunFrames(120);  // past the load routine; art and text cached
        hub = HomeController::GetInstance();
    }
};

void BM_HomeFrame(benchmark::State& state) {
    HomeBench bench(false);
    if (!bench.hub) state.SkipWithError("the home hub did not load");
    for (auto _ : state) bench.engine->Frame();
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMicrosecond);

void BM_HomeFrameDrawn(benchmark::State& state) {
    HomeBench bench(true);
    if (!bench.hub) state.SkipWithError("the home hub did not load");
    for (auto _ : state) bench.engine->Frame();
}
BENCHMARK(BM_HomeFrameDrawn)->Unit(benchmark::kMillisecond);

// The tap's frame: the bar moves and the hub starts the switch (castle and
// fight tab in turn; the castle page fills its line-up on the way).
void BM_TabSwitchFrame(benchmark::State& state) {
    HomeBench bench(false);
    if (!bench.hub) state.SkipWithError("the home hub did not load");
    int tab = 4;
    for (auto _ : state) {
        bench.hub->_tabbar->OnTabButtonClicked(tab);
        bench.engine->Frame();
        state.PauseTiming();
        bench.engine->RunFrames(40);  // the cover fades in and out
        tab = tab == 4 ? 2 : 4;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TabSwitchFrame)->Unit(benchmark::kMicrosecond);

// The whole switch, 40 frames from the tap to the cover gone.
void BM_TabSwitchWhole(benchmark::State& state) {
    HomeBench bench(false);
    if (!bench.hub) state.SkipWithError("the home hub did not load");
    int tab = 4;
    for (auto _ : state) {
        bench.hub->_tabbar->OnTabButtonClicked(tab);
        bench.engine->RunFrames(40);
        tab = tab == 4 ? 2 : 4;
    }
    state.counters["frames"] = 40;
}
BENCHMARK(BM_TabSwitchWhole)->Unit(benchmark::kMillisecond);

}  // namespace

// The heroes tab of the home hub on a save with 500 pieces of gear: one frame
// of the tab standing (logic and layout, and drawn by the software renderer),
// the item list rebuilt (after a sale, a craft or an upgrade), and the tab
// opened from the fight tab until the cover is gone.
//
// The frame budget is 16.7 ms at 60 frames per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchGame.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "home/hub/GameTabbar.h"
#include "home/hub/HomeController.h"
#include "home/items/ListItemTabController.h"
#include "home/templates/HomeScene.h"

namespace {

using namespace engine;
using quorvel::data::GameDataManager;
using quorvel::home::HomeController;

constexpr int kItems = 500;
constexpr int kHeroesTab = 3;
constexpr int kFightTab = 2;

struct HeroesTabBench {
    quorvel::bench::BenchGame game;
    Engine* engine = game.engine.get();
    HomeController* hub = nullptr;
    int items = 0;

    HeroesTabBench(bool draw, bool onHeroesTab) : game({.tag = "heroes-tab", .draw = draw}) {
        game.LoadTextAndData();
        auto* dm = GameDataManager::GetInstance();
        // Gear of every kind the catalogue has, at several levels.
        std::vector<std::shared_ptr<quorvel::data::ItemModel>> kinds;
        for (int id : {1, 2, 5, 7, 10, 13, 17, 201, 203, 206, 210, 401, 403, 406, 410})
            if (auto def = dm->GetItemWithId(id)) kinds.push_back(def);
        for (int i = 0; !kinds.empty() && i < kItems; ++i)
            if (dm->playerData->AddNewItems(*kinds[i % kinds.size()], 1, 1 + i % 8)) ++items;
        dm->listNewItemID.clear();
        dm->lastTabSelect = onHeroesTab ? quorvel::data::HomeTab::Heroes : quorvel::data::HomeTab::Fight;
        quorvel::home::RegisterHomeScene();
        SceneManager::LoadScene(HomeController::kSceneName);
        engine->RunFrames(120);  // past the load routine; art and text cached
        hub = HomeController::GetInstance();
    }

    bool Ready(benchmark::State& state) const {
        if (!hub) {
            state.SkipWithError("the home hub did not load");
            return false;
        }
        if (items < kItems) {
            state.SkipWithError("the save did not take the gear");
            return false;
        }
        return true;
    }
};

void BM_HeroesTabFrame(benchmark::State& state) {
    HeroesTabBench bench(false, true);
    if (!bench.Ready(state)) return;
    for (auto _ : state) bench.engine->Frame();
    state.counters["items"] = bench.items;
}
BENCHMARK(BM_HeroesTabFrame)->Unit(benchmark::kMicrosecond);

void BM_HeroesTabFrameDrawn(benchmark::State& state) {
    HeroesTabBench bench(true, true);
    if (!bench.Ready(state)) return;
    for (auto _ : state) bench.engine->Frame();
    state.counters["items"] = bench.items;
}
BENCHMARK(BM_HeroesTabFrameDrawn)->Unit(benchmark::kMillisecond);

// The item grids rebuilt from the save and laid out on the next frame.
void BM_ItemListReload(benchmark::State& state) {
    HeroesTabBench bench(false, true);
    if (!bench.Ready(state)) return;
    auto* lists = quorvel::home::ListItemTabController::GetInstance();
    if (!lists) {
        state.SkipWithError("no item list on the heroes tab");
        return;
    }
    for (auto _ : state) {
        lists->ReloadItemList();
        bench.engine->Frame();
    }
    state.counters["items"] = bench.items;
}
BENCHMARK(BM_ItemListReload)->Unit(benchmark::kMillisecond);

// The tap on the heroes tab from the fight tab: the frame that builds the
// page, then the whole switch until the cover is gone (40 frames).
void BM_HeroesTabOpenFrame(benchmark::State& state) {
    HeroesTabBench bench(false, false);
    if (!bench.Ready(state)) return;
    for (auto _ : state) {
        bench.hub->_tabbar->OnTabButtonClicked(kHeroesTab);
        bench.engine->Frame();
        state.PauseTiming();
        bench.engine->RunFrames(40);
        bench.hub->_tabbar->OnTabButtonClicked(kFightTab);
        bench.engine->RunFrames(40);
        state.ResumeTiming();
    }
    state.counters["items"] = bench.items;
}
BENCHMARK(BM_HeroesTabOpenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

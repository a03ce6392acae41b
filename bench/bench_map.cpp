// Frame costs of the world map: the zone selector with all ten zone cards
// (every zone open, so each card draws its art, name, counts and no lock),
// at rest and while it scrolls (every card rescaled each frame), and the
// zone popup with its ten level nodes, through the software renderer at
// the desktop window's size (540 x 960), against the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "home/HomeNames.h"
#include "home/map/MapListUI.h"
#include "home/map/MapSelectorCell.h"
#include "home/map/MapTemplates.h"

namespace {

using namespace engine;

struct MapScene {
    quorvel::bench::BenchGame game;
    Engine* engine = game.engine.get();
    GameObject* map = nullptr;

    MapScene() : game({.tag = "map", .draw = true, .width = 540, .height = 960, .playedBefore = false}) {
        game.LoadTextAndData();
        auto* dm = quorvel::data::GameDataManager::GetInstance();
        auto& player = *dm->playerData->_playerdata;
        player.zoneID = 10;
        player.stageID = 4;
        quorvel::home::RegisterMapTemplates();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        map = Templates::Instantiate(quorvel::home::templates::kWorldMap, canvas);
        engine->RunFrames(40);  // past the first jump; art and text cached
    }
};

void BM_FrameWorldMapTenZoneCards(benchmark::State& state) {
    MapScene s;
    for (auto _ : state) s.engine->Frame();
    state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_FrameWorldMapTenZoneCards)->Unit(benchmark::kMillisecond);

void BM_FrameWorldMapScrolling(benchmark::State& state) {
    MapScene s;
    auto* list = s.map->GetComponent<quorvel::home::MapListUI>();
    auto* scroll = list->_worldScroll.get();
    int frame = 0, target = 0;
    for (auto _ : state) {
        // A new jump every 20 frames: the cards rescale every frame between.
        if (frame++ % 20 == 0) scroll->JumpToIndex(target = (target + 3) % 10, 0.3f);
        s.engine->Frame();
    }
    state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_FrameWorldMapScrolling)->Unit(benchmark::kMillisecond);

void BM_FrameZonePopupTenNodes(benchmark::State& state) {
    MapScene s;
    for (auto* cell : s.map->GetComponentsInChildren<quorvel::home::MapSelectorCell>(true))
        if (cell->zoneID == 10) cell->btnSelect->Press();
    s.engine->RunFrames(40);
    for (auto _ : state) s.engine->Frame();
    state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_FrameZonePopupTenNodes)->Unit(benchmark::kMillisecond);

}  // namespace

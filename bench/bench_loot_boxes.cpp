// Ten loot boxes opened at once through the popup host's loot-box popup, on
// the shipped boxes and a fresh save: the whole opening (rolls, grants,
// saves) and its reveal played to the end (the chest shakes and bursts, ten
// cards turn over 0.3 s apart, the close button comes), frame by frame on
// the fixed 1/60 s step. Drawn through the software renderer at the phone
// canvas (1080 x 1920), and the logic alone. The figure to watch is the
// time per frame ("s_per_frame"), against the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "screens/MainController.h"
#include "store/LootBoxManager.h"
#include "store/PopupLootBoxInfo.h"
#include "store/StoreTemplates.h"

namespace {

using namespace engine;
using quorvel::screens::MainController;
using quorvel::store::PopupLootBoxInfo;

constexpr int kBoxes = 10;
constexpr int kDiamondChest = 4;

struct LootBoxBench {
    quorvel::bench::BenchGame game;
    Engine* engine = game.engine.get();
    MainController* host = nullptr;
    std::shared_ptr<quorvel::data::TreaSureModel> box;

    explicit LootBoxBench(bool draw) : game({.tag = "loot-boxes", .draw = draw}) {
        game.LoadTextAndData();
        quorvel::store::RegisterStoreScenes();
        SceneManager::Register("BenchScene", [](Scene&) {
            GameObject* root = GameObject::Create("scene canvas");
            root->AddComponent<ui::Canvas>();
        });
        SceneManager::LoadScene("BenchScene");
        host = MainController::CreateHost();
        box = quorvel::store::LootBoxManager::GetInstance()->GetTreaSureModelWithID(kDiamondChest);
        engine->RunFrames(10);
        // One opening first: the popup is made, its art and texts cached.
        if (box) Open();
    }

    // Opens the boxes and plays the reveal to its end; the frames it took.
    int Open() {
        GameObject* popup = host->OpenLootBox(*box, kBoxes);
        auto* ui = popup ? popup->GetComponent<PopupLootBoxInfo>() : nullptr;
        if (!ui) return 0;
        int frames = 0;
        while (ui->revealing() && frames < 3000) {
            engine->Frame();
            ++frames;
        }
        ui->ClosePopupReward();
        for (int i = 0; i < 30; ++i, ++frames) engine->Frame();  // the close animation
        return frames;
    }

    bool Ready(benchmark::State& state) const {
        if (!box || !host || !host->LootBoxPopup()) {
            state.SkipWithError("the loot-box popup or the box did not load");
            return false;
        }
        return true;
    }
};

void Run(benchmark::State& state, bool draw) {
    LootBoxBench bench(draw);
    if (!bench.Ready(state)) return;
    double frames = 0;
    for (auto _ : state) frames += bench.Open();
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["s_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["budget_ms"] = 16.7;
}

void BM_OpenTenLootBoxesWithReveal(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_OpenTenLootBoxesWithReveal)->Unit(benchmark::kMillisecond)->Iterations(5);

// Rolls, grants, routines, tweens and layout, without drawing.
void BM_OpenTenLootBoxesWithRevealLogic(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_OpenTenLootBoxesWithRevealLogic)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

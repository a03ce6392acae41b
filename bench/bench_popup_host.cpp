// Frame costs with the popup host: the persistent host canvas with its ten
// fixed popups, three of them open (an alert, the confirm popup and the quit
// popup, their show animations done) over a scene canvas, through the
// software renderer at the desktop window's size (540 x 960); the same host
// with nothing open; and the frame's logic alone, against the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioManager.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/MainController.h"

namespace {

using namespace engine;
using quorvel::screens::MainController;

struct HostScene {
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<Engine> engine;
    MainController* host = nullptr;

    explicit HostScene(bool open, bool draw) {
        Log::SetConsoleEnabled(false);
        AudioManager::Shared().UseSilent();
        std::string error;
        renderer = SdlRenderer::CreateOffscreen(540, 960, error);
        renderer->SetTextCacheCapacity(1024);
        ui::Canvas::SetScreenSize({540, 960});
        engine = std::make_unique<Engine>();
        if (draw)
            engine->AddHook(Phase::Render, [this] {
                renderer->BeginFrame(Color{20, 16, 30});
                ui::Canvas::DrawAll(*engine, *renderer);
                renderer->EndFrame();
            });
        SceneManager::Register("BenchScene", [](Scene&) {
            GameObject* root = GameObject::Create("scene canvas");
            root->AddComponent<ui::Canvas>();
            auto* bg = root->AddComponent<ui::Image>();
            bg->sprite = "ui/title_background";
        });
        SceneManager::LoadScene("BenchScene");
        host = MainController::CreateHost();
        if (open) {
            host->ShowPopupQuitGame();
            host->ShowPopupConfirm("Sell", "Sell the Flame Sword for 1,200 coins?", "Sell", nullptr, nullptr);
            host->ShowAlert("Notice", "The castle gates are open. Defend them!");
        }
        engine->RunFrames(40);  // past the show animations; art and text cached
    }
    ~HostScene() {
        engine.reset();
        ui::Canvas::SetScreenSize({1080, 1920});
    }
};

void BM_FrameHostThreePopupsOpen(benchmark::State& state) {
    HostScene s(true, true);
    for (auto _ : state) s.engine->Frame();
    state.counters["budget_ms"] = 16.7;
}
BENCHMARK(BM_FrameHostThreePopupsOpen)->Unit(benchmark::kMillisecond);

void BM_FrameHostNothingOpen(benchmark::State& state) {
    HostScene s(false, true);
    for (auto _ : state) s.engine->Frame();
}
BENCHMARK(BM_FrameHostNothingOpen)->Unit(benchmark::kMillisecond);

// Update, routines, layout hooks and animators, without drawing.
void BM_FrameLogicHostThreePopupsOpen(benchmark::State& state) {
    HostScene s(true, false);
    for (auto _ : state) s.engine->Frame();
}
BENCHMARK(BM_FrameLogicHostThreePopupsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

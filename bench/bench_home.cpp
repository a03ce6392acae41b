// The home hub: one frame of the hub on its fight tab (logic and layout, and
// with the software renderer drawing the whole canvas), and the frame that
// starts a tab switch (the cover, the new page's enable and disable, the tab
// bar's tweens) and a whole switch from tap to the cover gone.
//
// The frame budget is 16.7 ms at 60 frames per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameStartUp.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "data/PlayerManager.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioManager.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "home/hub/GameTabbar.h"
#include "home/hub/HomeController.h"
#include "home/templates/HomeScene.h"
#include "shell/GameSession.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using quorvel::home::HomeController;

struct HomeBench {
    fs::path dir;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<Engine> engine;
    HomeController* hub = nullptr;

    explicit HomeBench(bool draw) {
        Log::SetConsoleEnabled(false);
        AudioManager::Shared().UseSilent();
        Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
        dir = fs::temp_directory_path() / ("quorvel-bench-home-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        DataFolder::Set(dir);
        Preferences::Shared().Open(dir);
        Preferences::Shared().SetInt("FirstPlay", 1);
        quorvel::shell::GameSession::Current().ResetAll();
        quorvel::app::GameStartUp::Install();
        engine = std::make_unique<Engine>();
        if (draw) {
            std::string error;
            renderer = SdlRenderer::CreateOffscreen(1080, 1920, error);
            renderer->SetTextCacheCapacity(1024);
            ui::Canvas::SetScreenSize({1080, 1920});
            engine->AddHook(Phase::Render, [this] {
                renderer->BeginFrame(Color{20, 16, 30});
                ui::Canvas::DrawAll(*engine, *renderer);
                renderer->EndFrame();
            });
        }
        GameObject* holder = GameObject::Create("GameTextAssets");
        DontDestroyOnLoad(holder);
        holder->AddComponent<quorvel::data::GameTextAssets>()->LoadFromResources();
        quorvel::data::GameDataManager::GetInstance();
        quorvel::home::RegisterHomeScene();
        SceneManager::LoadScene(HomeController::kSceneName);
        engine->RunFrames(120);  // past the load routine; art and text cached
        hub = HomeController::GetInstance();
    }

    ~HomeBench() {
        engine.reset();
        quorvel::shell::GameSession::Current().ResetAll();
        fs::remove_all(dir);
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

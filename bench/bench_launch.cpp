// The cold start to the start button, and a frame with the popup host and
// three popups open.
//
// In-process runs count only our own work: the fixed-step clock makes the
// launch's own real-time waits (0.1 s + 0.1 s before the load and 4 x 0.15 s
// inside the static-data start-up, 0.8 s in all) pass as frames, so the
// counters show the frames the launch spans beside the CPU time it costs.
// The whole-process runs start `quorvel --headless` and time it to the end of
// a run just long enough to reach the start button (waits included), beside
// a bare program on the same libraries.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/DataService.h"
#include "data/GameDataManager.h"
#include "data/GamePropertiesManager.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "data/PlayerManager.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/WorkQueue.h"
#include "home/CraftManager.h"
#include "online/RemoteSettingsService.h"
#include "rewards/GameItemManager.h"
#include "screens/MainController.h"
#include "screens/PlaceholderScene.h"
#include "screens/SharedPopupTemplates.h"
#include "screens/SplashController.h"
#include "screens/SplashScene.h"
#include "shell/SoundManager.h"
#include "store/LootBoxManager.h"

namespace {
namespace fs = std::filesystem;
using namespace quorvel::data;
using quorvel::screens::MainController;
using quorvel::screens::SplashController;

fs::path MakeFolder(const char* tag) {
    fs::path dir = fs::temp_directory_path() / (std::string("quorvel-bench-") + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void DropManagers() { quorvel::shell::GameSession::Current().ResetAll(); }

// One launch in process; returns the frames it took to the start button.
int LaunchOnce(const fs::path& dir) {
    engine::DataFolder::Set(dir);
    engine::Preferences::Shared().Open(dir);
    DropManagers();
    int frames = 0;
    {
        engine::Engine engine;
        quorvel::screens::RegisterSplashScene();
        quorvel::screens::PlaceholderScene::RegisterAll();
        quorvel::screens::SharedPopupTemplates::Register();
        MainController::CreateHost();
        engine::SceneManager::LoadScene(SplashController::kSceneName);
        SplashController* splash = nullptr;
        while (frames < 2000) {
            engine.Frame();
            ++frames;
            if (!splash) splash = engine.FindObjectOfType<SplashController>();
            if (splash && (splash->ready() || !splash->failure().empty())) break;
        }
        engine::WorkQueue::Main().RunPending();
    }
    DropManagers();
    return frames;
}

struct Quiet {
    Quiet() {
        engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
        quorvel::online::RemoteSettingsService::Shared().mode = quorvel::online::RemoteSettingsService::Mode::Never;
    }
    engine::LogCapture log;  // keeps the launch's lines off the console
};

void BM_LaunchToStartButton_FreshFolder(benchmark::State& state) {
    Quiet quiet;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = MakeFolder("fresh");
        state.ResumeTiming();
        frames = LaunchOnce(dir);
        state.PauseTiming();
        fs::remove_all(dir);
        quiet.log.Clear();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["waits_s"] = frames / 60.0;
}
BENCHMARK(BM_LaunchToStartButton_FreshFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LaunchToStartButton_ExistingFolder(benchmark::State& state) {
    Quiet quiet;
    const fs::path dir = MakeFolder("existing");
    LaunchOnce(dir);  // the first start makes the save
    int frames = 0;
    for (auto _ : state) {
        frames = LaunchOnce(dir);
        state.PauseTiming();
        quiet.log.Clear();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    fs::remove_all(dir);
}
BENCHMARK(BM_LaunchToStartButton_ExistingFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole program: process start, local game server, window-less run of
// 60 frames (the start button is ready by frame ~50 in a headless run).
void WholeProcess(benchmark::State& state, bool fresh) {
    const std::string program = std::string(QUORVEL_PROGRAM_DIR) + "/quorvel";
    const fs::path dir = MakeFolder(fresh ? "proc-fresh" : "proc-existing");
    const std::string cmd =
        program + " --headless --frames 60 --remote-settings never --data-dir " + dir.string() + " >/dev/null 2>&1";
    if (!fresh && std::system(cmd.c_str()) != 0) state.SkipWithError("the program failed");
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            fs::remove_all(dir);
            state.ResumeTiming();
        }
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("the program failed");
    }
    fs::remove_all(dir);
}
void BM_WholeProcess_FreshFolder(benchmark::State& state) { WholeProcess(state, true); }
void BM_WholeProcess_ExistingFolder(benchmark::State& state) { WholeProcess(state, false); }
BENCHMARK(BM_WholeProcess_FreshFolder)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeProcess_ExistingFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline of the two above: a program on the same libraries that starts
// them and runs 60 empty frames (bench/programs/bare_start.cpp).
void BM_WholeProcess_BareProgram(benchmark::State& state) {
    const std::string cmd = std::string(QUORVEL_BARE_PROGRAM) + " >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("the bare program failed");
    }
}
BENCHMARK(BM_WholeProcess_BareProgram)->Unit(benchmark::kMillisecond)->Iterations(10);

// A frame of the popup host with three popups open (logic and layout; no drawing).
void BM_FrameWithHostAndThreePopups(benchmark::State& state) {
    Quiet quiet;
    const fs::path dir = MakeFolder("frame");
    engine::DataFolder::Set(dir);
    engine::Preferences::Shared().Open(dir);
    {
        engine::Engine engine;
        quorvel::screens::SharedPopupTemplates::Register();
        MainController* host = MainController::CreateHost();
        host->ShowAlert("", "Three popups");
        host->ShowPopupRate();
        host->ShowPopupLoading(true);
        engine.RunFrames(60);
        for (auto _ : state) engine.Frame();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_FrameWithHostAndThreePopups)->Unit(benchmark::kMicrosecond);

}  // namespace

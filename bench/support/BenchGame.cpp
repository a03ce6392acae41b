/*
 * Points process-wide state (log, audio, asset root, data folder, preferences, session) at a
 * benchmark setup, then builds one engine on it. Since that state is shared, games must live one
 * after another, not side by side. LoadTextAndData comes after construction, once the asset root
 * and data folder are set.
 */
#include "BenchGame.h"

#include <unistd.h>

#include <string>

#include "app/GameStartUp.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioManager.h"
#include "engine/ui/Canvas.h"
#include "shell/GameSession.h"

namespace quorvel::bench {

namespace fs = std::filesystem;
using namespace engine;

BenchGame::BenchGame(const Options& options) {
    Log::SetConsoleEnabled(false);
    AudioManager::Shared().UseSilent();
    Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
    dir = fs::temp_directory_path() / ("quorvel-bench-" + std::string(options.tag) + "-" + std::to_string(::getpid()));
    // Tag and pid repeat for a second game in one process, so whatever an earlier one left is
    // cleared.
    fs::remove_all(dir);
    fs::create_directories(dir);
    DataFolder::Set(dir);
    Preferences::Shared().Open(dir);
    if (options.playedBefore) Preferences::Shared().SetInt("FirstPlay", 1);
    shell::GameSession::Current().ResetAll();
    app::GameStartUp::Install();
    engine = std::make_unique<Engine>();
    if (options.draw) {
        std::string error;
        renderer = SdlRenderer::CreateOffscreen(options.width, options.height, error);
        // On failure the engine still exists but gets no Render hook, and renderer stays null.
        if (!renderer) {
            Log::Error("benchmark: no offscreen renderer: " + error);
            return;
        }
        renderer->SetTextCacheCapacity(1024);
        ui::Canvas::SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
        engine->AddHook(Phase::Render, [this] {
            renderer->BeginFrame(Color{20, 16, 30});
            ui::Canvas::DrawAll(*engine, *renderer);
            renderer->EndFrame();
        });
    }
}

BenchGame::~BenchGame() {
    // The engine goes first, while the renderer its hook uses and the data folder still exist.
    engine.reset();
    shell::GameSession::Current().ResetAll();
    ui::Canvas::SetScreenSize({1080, 1920});
    std::error_code ec;
    // With ec, a failed delete does not throw out of the destructor.
    fs::remove_all(dir, ec);
}

void BenchGame::LoadTextAndData() {
    GameObject* holder = GameObject::Create("GameTextAssets");
    DontDestroyOnLoad(holder);
    holder->AddComponent<data::GameTextAssets>()->LoadFromResources();
    // The returned instance is dropped; the call is made for its effect.
    data::GameDataManager::GetInstance();
}

}  // namespace quorvel::bench

#include "app/App.h"
#include "tutorials/TutorialHelper.h"
#include "tutorials/Tutorials.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/AppOptions.h"
#include "app/BossModesPreviewScene.h"
#include "app/GalleryScene.h"
#include "app/GameStartUp.h"
#include "app/HeroesBattleScene.h"
#include "app/HeroesPreviewScene.h"
#include "app/InputScript.h"
#include "app/MapPreviewScene.h"
#include "app/PlayLevel.h"
#include "app/PopupGalleryScene.h"
#include "app/PreviewSave.h"
#include "app/QuestsPreviewScene.h"
#include "app/SceneLaunch.h"
#include "app/StorePreviewScene.h"
#include "battle/GamePlayScene.h"
#include "bossmodes/scenes/BossModes.h"
#include "data/GameDataManager.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/showcase/EnemyShowcase.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSession.h"
#include "engine/http/HttpService.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Drawable.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SdlRenderer.h"
#include "engine/rooms/RoomClient.h"
#include "engine/ui/Canvas.h"
#include "heroes/templates/HeroTemplates.h"
#include "home/map/MapTemplates.h"
#include "home/templates/HomeScene.h"
#include "online/RemoteSettingsService.h"
#include "online/SaveGameConfig.h"
#include "online/WebBridge.h"
#include "quests/OfflineCoins.h"
#include "quests/QuestsScenes.h"
#include "screens/PlaceholderScene.h"
#include "screens/SharedPopupTemplates.h"
#include "screens/ShellGallery.h"
#ifdef QUORVEL_DEV_TOOLS
#include "screens/devtools/CurveEditorScene.h"
#include "screens/devtools/DebugSceneControl.h"
#endif
#include "screens/GameUIManager.h"
#include "screens/MainController.h"
#include "screens/SplashController.h"
#include "screens/SplashScene.h"
#include "screens/SynDataScene.h"
#include "server/GameServer.h"
#include "store/LocalAdsService.h"
#include "store/LocalStoreService.h"
#include "store/StoreTemplates.h"

namespace quorvel::app {
namespace {
using namespace engine;

constexpr int kCanvasWidth = 1080;
constexpr int kCanvasHeight = 1920;
const Color kClearColor{12, 10, 20};

// "shot.png", 120 -> "shot-120.png".
std::string SeriesFileName(const std::string& file, int64_t frame) {
    // The stem loses only the last extension and the folder is kept: "out/a.b.png" at frame 60
    // gives "out/a.b-60.png".
    const std::filesystem::path p(file);
    std::filesystem::path out = p.parent_path() / (p.stem().string() + "-" + std::to_string(frame));
    // += joins the extension on as plain text, where / would start a new path level. A name
    // without an extension gets .png, so "shot" becomes "shot-60.png".
    out += p.extension().empty() ? std::filesystem::path(".png") : p.extension();
    return out.string();
}

// Prints to stderr and hands the exit code back, so callers can write "return Fail(...)". Code 1
// is a run that failed, 2 is a command line, input file or scene name that can't be used.
int Fail(const std::string& message, int code = 1) {
    std::fprintf(stderr, "quorvel: %s\n", message.c_str());
    return code;
}

// Passes the gathered focus and suspend events to the engine in the order they came. Both the
// input hook and the minimized branch of the frame loop call it, so the game also hears of them
// while no frames run.
void DeliverAppEvents(Engine& engine, const Input& input) {
    for (AppEvent e : input.appEvents()) {
        switch (e) {
            case AppEvent::FocusGained: engine.SendApplicationFocus(true); break;
            case AppEvent::FocusLost: engine.SendApplicationFocus(false); break;
            case AppEvent::Suspended: engine.SendApplicationPause(true); break;
            case AppEvent::Resumed: engine.SendApplicationPause(false); break;
        }
    }
}

}  // namespace

int RunApp(const std::vector<std::string>& args) {
    // A preview scene's throwaway save goes when the run ends, however it ends.
    PreviewSaveGuard previewSave;
    // opt below is a reference into parsed, so parsed has to live as long as the run.
    ParseResult parsed = ParseArguments(args);
    // Tested before help and version, so a command line that has both --help and a mistake in its
    // options reports the mistake and returns 2.
    if (!parsed.error.empty()) return Fail(parsed.error + "\nTry 'quorvel --help'.", 2);
    const AppOptions& opt = parsed.options;
    if (opt.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("quorvel %s\n", Device::AppVersion().c_str());
        return 0;
    }

    Log::SetMinimumLevel(opt.logLevel);
    // The seed is optional, so --seed 0 is a real seed and differs from giving none.
    if (opt.seed) Random::Seed(*opt.seed);

    // Scripted input: the --tap points, then the --input file.
    InputScript script;
    for (const InputEvent& e : opt.taps) script.Add(e);
    if (!opt.inputFile.empty()) {
        // Events are collected here first and reach the script only once the whole file has
        // parsed.
        std::vector<InputEvent> events;
        std::string why;
        if (!InputScript::ParseFile(opt.inputFile, events, why)) return Fail(why, 2);
        for (const InputEvent& e : events) script.Add(e);
    }

    std::string error;
    const std::filesystem::path dataDir =
        opt.dataDir.empty() ? DataFolder::Default() : std::filesystem::path(opt.dataDir);
    // The folder has to be ready before it is made the current one, because the preferences and
    // the local server's data go into it further down.
    if (!DataFolder::Ensure(dataDir, error)) return Fail(error);
    DataFolder::Set(dataDir);

    if (!opt.assetRoot.empty()) Resources::SetRoot(opt.assetRoot);
    // Runs with or without --assets, so the default root is checked as well.
    if (!Resources::CheckRoot(error)) return Fail(error);
#ifdef QUORVEL_GENERATED_ASSET_ROOT
    // The content the build packed and copied (level files, data assets).
    Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
#endif

    Preferences::Shared().Open(dataDir);
    // An empty text means the option was not given and the current mode stays. ParseArguments lets
    // only confirm or timeout through, which is why the parse result is not looked at here.
    if (!opt.wallet.empty()) {
        quorvel::online::WebBridge::WalletMode mode{};
        quorvel::online::WebBridge::ParseWalletMode(opt.wallet, mode);
        quorvel::online::WebBridge::SetWalletMode(mode);
    }
    if (opt.pushReward) {
        // Standing in for a push-message service: the amounts wait in the preferences.
        auto& prefs = Preferences::Shared();
        // The indexes follow the order of the option's text: --push-reward 100,5,10 stores 100
        // coins, 5 gems and 10 stamina.
        prefs.SetInt(quorvel::quests::kPushCoinsKey, (*opt.pushReward)[0]);
        prefs.SetInt(quorvel::quests::kPushGemsKey, (*opt.pushReward)[1]);
        prefs.SetInt(quorvel::quests::kPushStaminaKey, (*opt.pushReward)[2]);
        prefs.Save();
    }
    if (!opt.tutorials.empty()) {
        auto& prefs = Preferences::Shared();
        // Saved in the preferences, so the choice also holds for later runs without the option;
        // left out, the stored value is not touched.
        prefs.SetInt(quorvel::tutorials::TutorialHelper::kSwitchKey, opt.tutorials == "on" ? 1 : 0);
        prefs.Save();
    }
    if (!opt.remoteSettings.empty()) {
        quorvel::online::RemoteSettingsService::Mode mode{};
        quorvel::online::RemoteSettingsService::ParseMode(opt.remoteSettings, mode);
        quorvel::online::RemoteSettingsService::Shared().mode = mode;
    }
    if (!opt.ads.empty()) {
        quorvel::store::LocalAdsService::Mode mode{};
        quorvel::store::LocalAdsService::ParseMode(opt.ads, mode);
        quorvel::store::LocalAdsService::Shared().SetMode(mode);
    }
    {
        // The local store's switches.
        using quorvel::store::LocalStoreService;
        LocalStoreService& store = LocalStoreService::Shared();
        LocalStoreService::headlessDefault = opt.headless;
        LocalStoreService::Answer answer{};
        // Each switch reaches the store only when its text parses; otherwise the store keeps the
        // setting it has.
        if (LocalStoreService::ParseAnswer(opt.purchases, answer)) store.SetAnswer(answer);
        LocalStoreService::Subscription subscription{};
        if (LocalStoreService::ParseSubscription(opt.subscription, subscription)) store.SetSubscription(subscription);
        // Shared by the two calls below. It is read only after a successful parse, so the first
        // switch's value can't slip into the second.
        bool on = false;
        if (LocalStoreService::ParseOnOff(opt.storeRedeliver, on)) store.SetRedeliver(on);
        if (LocalStoreService::ParseOnOff(opt.storeRestore, on)) store.SetRestore(on);
    }
    // The frame loop tests this flag after its first frame, so a request left from before would
    // end the run there.
    Device::ClearQuitRequest();

    // The game server: --server, else the preference, else a local game
    // server on a thread of this process (127.0.0.1, a free port). Its
    // database and signing key are made ready beside the title's loading:
    // its first requests (the login) wait for them, the first frame does not.
    std::unique_ptr<quorvel::server::GameServer> localServer;
    {
        // An empty result means that neither the option nor the preference names a server, and the
        // local one is started.
        std::string base = quorvel::online::SaveGameConfig::ChooseBaseAddress(opt.server);
        std::string reason;
        if (base.empty()) {
            quorvel::server::ServerOptions so;
            so.dataDir = (dataDir / "server").string();
            localServer = std::make_unique<quorvel::server::GameServer>(so);
            if (!localServer->StartPreparingBeside(error)) return Fail("cannot start the local game server: " + error);
            // Read only after the start, because the free port is not known before it.
            base = localServer->BaseUrl();
        } else if (!HttpService::IsAllowedUrl(base, reason)) {
            // ParseArguments checked only the address given with --server. One from the preference
            // is checked here for the first time.
            return Fail("game server address '" + base + "': " + reason);
        }
        quorvel::online::SaveGameConfig::SetBaseAddress(base);
    }

    // The renderer: a window, an offscreen surface for a headless screenshot,
    // or nothing at all for a plain headless run.
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderBackend> offscreen;
    // Points at the window's renderer or at the offscreen one and owns neither. Every branch below
    // sets it or returns, so the render hook uses it without a null check.
    RenderBackend* backend = nullptr;
    if (!opt.headless) {
        WindowOptions wo;
        wo.canvasWidth = kCanvasWidth;
        wo.canvasHeight = kCanvasHeight;
        wo.software = opt.renderer == "software";
        window = Window::Open(wo, error);
        if (!window) return Fail(error + "\n(--headless runs the game without a window)");
        backend = &window->renderer();
        Log::Info("Renderer: " + window->renderer().Description());
    } else if (!opt.screenshot.empty()) {
        offscreen = SdlRenderer::CreateOffscreen(kCanvasWidth, kCanvasHeight, error);
        if (!offscreen) return Fail(error);
        backend = offscreen.get();
    } else {
        // It has the same canvas size as the other two, so the UI is laid out to the same measures
        // although nothing is drawn.
        offscreen = std::make_unique<NullRenderer>(kCanvasWidth, kCanvasHeight);
        backend = offscreen.get();
    }

    // Sound: the device in a window, silence headless; closed before the window.
    AudioSession audio(opt.headless);

    std::unique_ptr<Clock> clock;
    // Headless time moves by 1/60 s a frame however long the frame took: 600 frames are ten
    // seconds of game time, which keeps runs repeatable.
    if (opt.headless)
        clock = std::make_unique<FixedStepClock>(1.0 / 60.0);
    else
        clock = std::make_unique<RealClock>();
    // Counts finished frames. Inside engine.Frame() it is therefore the zero-based index of the
    // running frame, and frames + 1 is its number in file names and limits.
    int64_t frames = 0;
    {
        // The engine lives only in this block, so it is gone before the local server stops and the
        // preferences are saved for the last time.
        Engine engine(std::move(clock));
        Input& input = Input::Current();
        input.Reset();
        // BeginFrame opens the new frame before anything is added to it. Window events and
        // scripted events follow, and DeliverAppEvents comes last because it reads what they left
        // in input.
        engine.AddHook(Phase::Input, [&] {
            input.BeginFrame();
            if (window) window->PumpEvents(input);
            script.Feed(input, frames);
            DeliverAppEvents(engine, input);
        });
        // Answers of the game server arrive in the input phase, before Update.
        HttpService::Shared().AttachTo(engine);
        // Room events of boss PvP arrive there too.
        RoomClient& rooms = RoomClient::Shared();
        if (opt.roomsPort) rooms.settings().port = *opt.roomsPort;
        // Kept for RemoveHook at the end: the shared room client goes on living after this engine.
        const int roomsHook = rooms.AttachTo(engine);
        // A window draws every frame. Headless, only the frames that are
        // saved are drawn (the last one for --screenshot, and every Nth
        // with --screenshot-every); the others only lay out the UI and set
        // the camera's canvas, as a drawn frame would.
        const bool drawEveryFrame = !opt.headless || (!opt.screenshot.empty() && opt.frames < 0);
        auto drawThisFrame = [&] {
            if (drawEveryFrame) return true;
            if (opt.screenshot.empty()) return false;
            // With --frames 120 and --screenshot-every 50, frames 50, 100 and 120 are drawn: the
            // first two by the remainder below, the last by this line.
            if (frames + 1 == opt.frames) return true;
            // The test for a value above 0 also keeps the remainder from dividing by zero when no
            // series was asked for.
            return opt.screenshotEvery > 0 && (frames + 1) % opt.screenshotEvery == 0;
        };
        // Number of the frame drawn last, -1 before the first one. The final screenshot compares
        // it with frames to see whether its picture is up to date.
        int64_t drawnFrame = -1;
        engine.AddHook(Phase::Render, [&] {
            if (drawThisFrame()) {
                RenderPass::DrawFrame(engine, *backend, kClearColor);
                drawnFrame = frames + 1;
                // Only headless runs write the series. Headless, drawThisFrame is true only with a
                // screenshot name, so SeriesFileName never gets an empty one here. A failed write
                // is logged and the run goes on.
                if (opt.headless && opt.screenshotEvery > 0 && (frames + 1) % opt.screenshotEvery == 0) {
                    const std::string file = SeriesFileName(opt.screenshot, frames + 1);
                    if (backend->SavePng(file, error))
                        Log::Info("Screenshot written to " + file);
                    else
                        Log::Error("cannot write screenshot " + file + ": " + error);
                }
                return;
            }
            RenderPass::CurrentView(backend->canvasSize());
            ui::Canvas::LayoutAll(backend->canvasSize());
        });
        // The UI canvases draw over the world.
        struct OverlayGuard {
            int id;
            ~OverlayGuard() { RenderPass::RemoveOverlay(id); }
        } uiOverlay{RenderPass::AddOverlay([&engine](RenderBackend& b) { ui::Canvas::DrawAll(engine, b); })};

        // Everything a run can start in has to be registered before the Exists check below, which
        // also builds its list of names from these calls.
        GameStartUp::Install();
        quorvel::screens::RegisterSplashScene();
        quorvel::home::RegisterHomeScene();
        quorvel::screens::RegisterSynDataScene();
        quorvel::tutorials::RegisterTutorialsScenes();
        quorvel::screens::PlaceholderScene::RegisterAll();
        RegisterGalleryScene();
        RegisterPopupGalleryScene();
        quorvel::screens::RegisterShellGallery();
#ifdef QUORVEL_DEV_TOOLS
        quorvel::screens::RegisterDebugScene();
        quorvel::screens::RegisterCurveEditorScene();
#endif
        RegisterHeroesBattleScenes();
        quorvel::enemies::RegisterBattleTemplates();
        quorvel::enemies::RegisterEnemyShowcaseScenes();
        quorvel::heroes::RegisterBattleTemplates();
        quorvel::home::RegisterMapTemplates();
        quorvel::quests::RegisterQuestsTemplates();
        RegisterMapPreviewScenes();
        RegisterHeroesPreviewScenes();
        quorvel::store::RegisterStoreScenes();
        RegisterStorePreviewScenes();
        RegisterQuestsPreviewScenes();
        battle::RegisterGamePlayScene();
        quorvel::bossmodes::RegisterBossModesScenes();
        RegisterBossModesPreviewScenes();
        std::string startScene =
            opt.scene.empty() ? std::string(quorvel::screens::SplashController::kSceneName) : opt.scene;
        // --play-level wins over --scene: its own launcher scene becomes the start scene.
        if (!opt.playLevel.empty()) {
            PlayLevelRequest request;
            ParseLevelName(opt.playLevel, request.zone, request.stage);
            ParseLevelMode(opt.mode, request.mode);
            request.autoPlay = opt.autoPlay;
            // With a frame limit the limit ends the run; without one the end of the level does.
            request.quitAtEnd = opt.frames < 0;
            request.seed = opt.seed;
            RegisterPlayLevel(request);
            startScene = kPlayLevelSceneName;
        }
        // Some scenes can't be loaded directly. For them a launcher scene is registered under its
        // own name and started instead of the scene asked for.
        if (!opt.scene.empty() && opt.playLevel.empty() && SceneNeedsLaunch(opt.scene)) {
            RegisterSceneLaunch(opt.scene);
            startScene = kSceneLaunchName;
        }
        if (!SceneManager::Exists(startScene)) {
            std::string names;
            // The two launcher scenes are left out of the list, as they are names for internal use
            // and not for --scene.
            for (const std::string& name : SceneManager::Names())
                if (name != kPlayLevelSceneName && name != kSceneLaunchName)
                    names += (names.empty() ? "" : ", ") + name;
            return Fail("unknown scene '" + startScene + "'; the scenes are: " + names, 2);
        }
        // The popup host and the back key live from here to the end of the run.
        quorvel::screens::SharedPopupTemplates::Register();
        quorvel::screens::MainController::CreateHost();
        quorvel::screens::GameUIManager::GetInstance();
        SceneManager::LoadScene(startScene);

        Log::Info("Quorvel " + Device::AppVersion() + (opt.headless ? " (headless)" : "") + ", data in " +
                  dataDir.string());
        // A headless run that talks to a room service over the network keeps
        // its frames to the wall clock: the other player counts real seconds.
        bool paced = false;
        std::chrono::steady_clock::time_point pacedStart;
        int64_t pacedFrames = 0;
        // A negative limit means none was given, as ParseArguments takes only 0 or more. With
        // --frames 0 the body never runs.
        while (opt.frames < 0 || frames < opt.frames) {
            // A minimized window sleeps instead of running frames: nothing
            // (stamina included) moves on while nobody can see the game.
            if (window && (SDL_GetWindowFlags(window->native()) & SDL_WINDOW_MINIMIZED) != 0) {
                // The null pointer leaves the event in SDL's queue for PumpEvents below. The wait
                // ends after 100 ms at the latest, so a quit is noticed soon.
                SDL_WaitEventTimeout(nullptr, 100);
                input.BeginFrame();
                window->PumpEvents(input);
                DeliverAppEvents(engine, input);
                // The continue below skips the quit test at the end of the loop, so it is made
                // here too.
                if (input.quitRequested()) break;
                continue;
            }
            engine.Frame();
            if (frames == 0) Log::Info("Scene loaded: " + startScene);
            ++frames;
            if (opt.headless && rooms.UsesNetwork()) {
                // The pace is counted from the first networked frame, not from the start of the
                // run, and starts afresh each time the network comes back into use.
                if (!paced) {
                    paced = true;
                    pacedStart = std::chrono::steady_clock::now();
                    pacedFrames = 0;
                }
                ++pacedFrames;
                // The wake-up time is worked out from the start each time, so rounding does not
                // add up: paced frame 90 is due at 90 * 1000000 / 60 = 1500000 microseconds. A
                // late frame does not sleep, which lets the run catch up.
                std::this_thread::sleep_until(pacedStart + std::chrono::microseconds(pacedFrames * 1000000 / 60));
            } else {
                paced = false;
            }
            if (input.quitRequested() || Device::QuitRequested()) break;
            // Headless, a failed start ends the run (a window keeps its message).
            if (opt.headless && !data::GameDataManager::startError.empty()) break;
        }

        if (!opt.screenshot.empty()) {
            // A run ended early (the game quit) has not drawn its last frame yet.
            if (frames > 0 && drawnFrame != frames) RenderPass::DrawFrame(engine, *backend, kClearColor);
            // Unlike a failed picture of the series, a failed final screenshot ends the run with
            // an error code.
            if (!backend->SavePng(opt.screenshot, error)) return Fail("cannot write screenshot: " + error);
            Log::Info("Screenshot written to " + opt.screenshot);
        }
        // Sent while requests and the room connection are still up, so what the game does on a
        // pause can still use them.
        engine.SendApplicationPause(true);
        HttpService::Shared().AbortAll();
        rooms.Disconnect();
        // Has to come before the block ends, while the engine still exists.
        engine.RemoveHook(roomsHook);
    }
    // Null when the run uses another server. Its client requests were aborted above, before it
    // stops.
    if (localServer) localServer->Stop();
    Preferences::Shared().Save();
    Preferences::Shared().Flush();  // on the disk before the game ends
    Log::Info("Quorvel stopped after " + std::to_string(frames) + " frames");
    // Looked at only now, so a run whose start failed still closes its services and saves before
    // it returns 1.
    if (!data::GameDataManager::startError.empty())
        return Fail("the game could not start: " + data::GameDataManager::startError);
    if (const std::string failure = Device::RunFailure(); !failure.empty()) return Fail(failure);
    return 0;
}

}  // namespace quorvel::app

// The launch end to end: a real temporary data folder, the game's content,
// the embedded game server and a fixed wall clock. Each Start() is one run
// of the game (a fresh engine and fresh managers over the same data folder).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/Wiring.h"
#include "data/DataService.h"
#include "data/GameDataManager.h"
#include "data/GamePropertiesManager.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ServiceSlot.h"
#include "engine/Time.h"
#include "engine/WorkQueue.h"
#include "engine/http/HttpService.h"
#include "home/CraftManager.h"
#include "online/KvrHttpClient.h"
#include "online/LoginController.h"
#include "online/RemoteSettingsService.h"
#include "online/SaveGameConfig.h"
#include "online/TopUserManager.h"
#include "rewards/GameItemManager.h"
#include "screens/MainController.h"
#include "screens/PlaceholderScene.h"
#include "screens/SharedPopupTemplates.h"
#include "screens/SplashController.h"
#include "screens/SplashScene.h"
#include "screens/SynDataScene.h"
#include "server/GameServer.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "store/LootBoxManager.h"
#include "support/Files.h"

namespace {
using engine::DateTime;
using namespace quorvel::data;
using quorvel::screens::MainController;
using quorvel::screens::SplashController;
namespace server = quorvel::server;

// Keeps one data folder across several runs. Start builds an engine over it, wires the services
// and pumps frames until the splash is ready or has failed; PressStart then logs in. Stop discards
// what is in memory but leaves the disk alone, so the next Start reads back what the last run
// saved. The server lives separately from the runs: it must be up before PressStart where a login
// should succeed, but Start gets to the button without it.
class LaunchTest : public ::testing::Test {
protected:
    // Everything set here is process-wide and outlives the test object, so a setting added here
    // needs its counterpart in TearDown.
    void SetUp() override {
        engine::DataFolder::Set(data.Path());
        engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
        engine::Preferences::Shared().Open(data.Path());
        // Starting with no keys lets Pref tell a key the launch wrote from one it never touched.
        engine::Preferences::Shared().DeleteAll();
        // The lambda reads the member on each call, so assigning to now moves the clock for the
        // next run. It holds this, which is why TearDown must reset the provider before the
        // fixture is destroyed.
        engine::WallClock::SetNowProvider([this] { return now; });
        engine::Device::SetNetworkReachable(true);
        quorvel::online::RemoteSettingsService::Shared().mode = quorvel::online::RemoteSettingsService::Mode::Never;
        // Shorter than the 5000 and 15000 that TearDown puts back, so that a server which never
        // answers makes the login fail while PressStart is still pumping.
        quorvel::online::SaveGameConfig::SetRequestTimeouts(1000, 1500);
        // Well above the 2048 at which the launch drops to thirty frames, so the memory of the
        // test machine has no say in the other tests.
        engine::Device::SetSystemMemoryMB(8192);
    }
    // The run ends first, while the data folder, the clock and the server are still in place for
    // any work Stop flushes. Only then are the shared settings put back.
    void TearDown() override {
        Stop();
        StopServer();
        engine::Device::SetSystemMemoryMB(0);
        quorvel::online::SaveGameConfig::SetRequestTimeouts(5000, 15000);
        quorvel::online::RemoteSettingsService::Shared().mode = quorvel::online::RemoteSettingsService::Mode::Answer;
        engine::WallClock::ResetNowProvider();
        engine::Device::SetNetworkReachable(true);
        engine::Resources::SetGeneratedRoot("");
        engine::DataFolder::Set("");
    }

    // Replaces any running server. Its database folder is kept between calls, so accounts carry
    // over unless a test deletes "server" first. The base address is set anew after each start
    // because it belongs to the new server. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void StartServer(server::ServerSwitches switches = {}) {
        StopServer();
        server::ServerOptions so;
        so.dataDir = (data / "server").string();
        so.switches = std::move(switches);
        server_ = std::make_unique<server::GameServer>(so);
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
        quorvel::online::SaveGameConfig::SetBaseAddress(server_->BaseUrl());
    }
    // Requests are aborted before the server goes, so that none is left waiting on it. Calling
    // this with no server running is fine.
    void StopServer() {
        engine::HttpService::Shared().AbortAll();
        if (server_) server_->Stop();
        server_.reset();
    }

    // Clears what would make a second run look like a continuation of the first: the managers held
    // by the session and the login token.
    static void DropManagers() {
        quorvel::shell::GameSession::Current().ResetAll();
        quorvel::online::KvrHttpClient::JWT_KEY.clear();
    }

    // One run of the game up to the start button.
    void Start() {
        // Stop returns early when there is no engine, so the managers are dropped here as well;
        // otherwise the first run of a test could find those of an earlier one.
        Stop();
        DropManagers();
        engine_ = std::make_unique<engine::Engine>();
        // The hook belongs to this engine, and its id is kept so that Stop can remove it before
        // the engine is destroyed.
        hook_ = engine::HttpService::Shared().AttachTo(*engine_);
        quorvel::app::WireServices();
        quorvel::screens::RegisterSplashScene();
        quorvel::screens::RegisterSynDataScene();
        quorvel::screens::PlaceholderScene::RegisterAll();
        quorvel::screens::SharedPopupTemplates::Register();
        MainController::CreateHost();
        engine::SceneManager::LoadScene(SplashController::kSceneName);
        // The splash is null until its scene has loaded. A failure ends the wait too, so a broken
        // launch reports its own text at once instead of using up the 20 seconds.
        Pump([this] { return Splash() && (Splash()->ready() || !Splash()->failure().empty()); }, 20);
        ASSERT_NE(Splash(), nullptr);
        ASSERT_TRUE(Splash()->ready()) << Splash()->failure();
        engine_->RunFrames(2);  // the queued saves of the launch
    }
    // The order matters. Queued work runs first, while the engine and managers it may use still
    // exist; then requests are aborted, the hook is removed from the living engine, and the
    // managers and service slots go last. Without an engine it does nothing, so Start, TearDown
    // and the tests may all call it.
    void Stop() {
        if (!engine_) return;
        engine::WorkQueue::Main().RunPending();
        engine::HttpService::Shared().AbortAll();
        engine_->RemoveHook(hook_);
        engine_.reset();
        DropManagers();
        engine::ServiceSlots::ClearAll();
    }
    // Looked up on each call instead of being stored, since every run has a new engine and a scene
    // change replaces the splash.
    SplashController* Splash() { return engine_ ? engine_->FindObjectOfType<SplashController>() : nullptr; }

    // Runs frames until done() holds or the real-time limit passes. The limit is in wall-clock
    // seconds because the server answers in real time, however fast the frames go; the short sleep
    // leaves it time to do so. A timeout is not reported, so callers must check the condition
    // themselves afterwards.
    int Pump(const std::function<bool()>& done, double maxSeconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < until) {
            engine_->Frame();
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return frames;
    }

    // Presses start and waits for a scene change or the failure alert.
    std::string PressStart() {
        // The launch has already logged a scene load, and that line would end the wait below
        // before the login had begun.
        log.Clear();
        Splash()->_btnStart->Press();
        Pump([this] {
            return log.Contains("Scene loaded: ") ||
                   log.Has("Alert: " + std::string(quorvel::online::LoginController::kLoginFailed));
        });
        // The active scene is read two frames after the log line. After a failed login it is still
        // "Splash", so the return value serves both outcomes.
        engine_->RunFrames(2);
        return engine::SceneManager::ActiveSceneName();
    }

    // The reference points into the current run's manager and must not be used after Stop or
    // another Start. Tests copy the values they want to compare across runs.
    PlayerDataModel& Profile() { return *PlayerManager::GetInstance()->_playerdata; }
    // Returns -1 for a missing key, which keeps "never written" apart from a stored 0.
    int Pref(const char* key) { return engine::Preferences::Shared().GetInt(key, -1); }
    int DayActive() { return PlayerManager::GetInstance()->_gameStatsDBModel->dayActive; }

    // Declared first and therefore destroyed last, after the engine and server that use the
    // folder.
    testsupport::TempFolder data;
    DateTime now{2026, 3, 14, 10, 30, 0};
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<server::GameServer> server_;
    int hook_ = 0;
    engine::LogCapture log;
};

// The amounts are checked as the configured starting values plus the grant, so changing the
// configuration does not break the test.
TEST_F(LaunchTest, FreshInstallTakesTheFirstLoginBranchThenReachesHome) {
    StartServer();
    Start();
    const auto& config = GameDataManager::GetInstance()->gameConfig;
    PlayerDataModel& p = Profile();
    EXPECT_EQ(p.Tutorial, 9);
    EXPECT_EQ(p.mainHero, 1);
    EXPECT_EQ(p.diamond, config.initialDiamond + 100);
    EXPECT_EQ(p.money, config.initialCoins + 5000);
    EXPECT_GE(p.stamina, 100);
    ASSERT_TRUE(p.lastTimePlay && !p.lastTimePlay->empty());
    EXPECT_EQ(*p.lastTimePlay, now.ToTicksString());
    EXPECT_EQ(GameDataManager::GetInstance()->playerData->listMainCharacter.listCharacters.size(), 1u);
    // Preferences began empty, so a 1 here can only have been written during this launch.
    for (const char* key : {"DailyGiftLogin", "Gift7DayLogin", "report_active_user", "FreeSpin", "DailyEvent",
                            "VipUserDailyGift", "AdsDailyGift", "Event_Quest_New_Day", "isIphoneX"})
        EXPECT_EQ(Pref(key), 1) << key;
    EXPECT_EQ(Pref("OflineMinutes"), 0);
    EXPECT_EQ(Pref("dailyVideoReward"), 20);
    EXPECT_EQ(Pref("FirstPlay"), 0);
    EXPECT_EQ(DayActive(), 1);
    EXPECT_TRUE(Splash()->_btnStart->interactable);
    EXPECT_EQ(Splash()->_txtLoading->text, quorvel::shell::Lang::GetInstance()->getString("tap_play"));

    EXPECT_EQ(PressStart(), "Home_scene_2");
    EXPECT_TRUE(log.Has("Scene loaded: Home_scene_2"));
    EXPECT_TRUE(log.Has("Popup shown: loadingPopup"));
    EXPECT_GT(PlayerManager::GetInstance()->_playerSaveLoginDBModel->login, 0);
    EXPECT_FALSE(quorvel::online::KvrHttpClient::JWT_KEY.empty());
    // Neither the token nor the device id (the account's only secret) is ever logged in full.
    const std::string deviceId = quorvel::online::SaveGameConfig::GetDeviceID();
    // At least 21 characters leave 14 or more after the first seven are cut below. A shorter
    // remainder could match by chance, and an empty one would match every line.
    ASSERT_GT(deviceId.size(), 20u);
    // Shows that the login answer was logged at all; without it the loop could pass on a log that
    // says nothing. PressStart cleared the capture, so the lines checked are those from the press
    // onwards.
    EXPECT_TRUE(log.Contains("LoginController==>Success=>Data:"));
    for (const auto& line : log.Texts()) {
        EXPECT_EQ(line.find(quorvel::online::KvrHttpClient::JWT_KEY), std::string::npos) << line;
        // The first seven characters may appear in a log line; the rest of the id may not.
        EXPECT_EQ(line.find(deviceId.substr(7)), std::string::npos) << line;
    }

    // The grant is saved: the next run finds it and grants nothing more.
    const int gems = p.diamond;
    // Ends the life of p, which is why the gems were copied into a plain int first.
    Stop();
    Start();
    EXPECT_EQ(Profile().diamond, gems);
    EXPECT_EQ(Profile().Tutorial, 9);
}

TEST_F(LaunchTest, SecondStartSameDayAndNextDays) {
    StartServer();
    Start();
    const int gems = Profile().diamond;
    // The rows build on each other: whether a start counts as a new day depends on the last play
    // time the previous row left. The offline row does not move that time, so the last row is
    // still measured from 9:00 the day before, 27 hours or 1620 minutes.
    struct Step {
        DateTime at;
        bool online;
        bool newDay;
        int dailyGift;  // "DailyGiftLogin" after the start
        bool lastPlayMoves;
    } steps[] = {
        {{2026, 3, 14, 18, 0, 0}, true, false, 0, true},  // the same day, later
        {{2026, 3, 15, 0, 1, 0}, true, true, 1, true},    // just past midnight: a new day
        {{2026, 4, 15, 9, 0, 0}, true, true, 1, true},    // the same day number a month later: a new day
        {{2026, 4, 16, 9, 0, 0}, false, true, 0, false},  // offline on a new day
        {{2026, 4, 16, 12, 0, 0}, true, true, 1, true},   // online again that day: reset and gift again
    };
    for (const auto& s : steps) {
        const std::string before = *Profile().lastTimePlay;
        const DateTime last = *DateTime::ParseTicks(before);
        const int days = DayActive();
        Stop();
        // Zeroed so that a 1 left by the previous row cannot pass for a reset made by this start.
        engine::Preferences::Shared().SetInt("FreeSpin", 0);
        engine::Preferences::Shared().SetInt("DailyGiftLogin", 0);
        engine::Preferences::Shared().SetInt("OflineMinutes", 0);
        // Set only after Stop, so anything flushed there still ran under the previous time and
        // network state.
        now = s.at;
        engine::Device::SetNetworkReachable(s.online);
        Start();
        const std::string at = s.at.Format("MM/dd/yyyy HH:mm");
        EXPECT_EQ(Pref("FreeSpin"), s.newDay ? 1 : 0) << at;
        EXPECT_EQ(Pref("DailyGiftLogin"), s.dailyGift) << at;
        // Each start on a new day counts once, even offline. The last two rows share a date and
        // still add two, because the offline start left the last play time where it was.
        EXPECT_EQ(DayActive(), days + (s.newDay ? 1 : 0)) << at;
        EXPECT_EQ(*Profile().lastTimePlay, s.lastPlayMoves ? s.at.ToTicksString() : before) << at;
        // Whole minutes since the saved play time: from 10:30 to 18:00 gives 450, and from 18:00
        // to 0:01 gives 361. The offline start is measured the same way.
        EXPECT_EQ(Pref("OflineMinutes"), static_cast<int>(s.at.SecondsSince(last) / 60)) << at;
        EXPECT_EQ(Profile().diamond, gems) << "no second first-play grant";
    }
}

// Tests both sides of the limit: 2048 still counts as low memory, 2049 does not.
TEST_F(LaunchTest, LowMemoryDevicesRunAtThirtyFrames) {
    StartServer();
    engine::Device::SetSystemMemoryMB(2048);
    Start();
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    EXPECT_EQ(Pref("HIGH_FRAME_RATE"), 0);
    Stop();
    // The first run stored 0. With the key removed, the -1 below shows that a launch above the
    // limit writes nothing to it.
    engine::Preferences::Shared().DeleteKey("HIGH_FRAME_RATE");
    engine::Device::SetSystemMemoryMB(2049);
    Start();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(Pref("HIGH_FRAME_RATE"), -1);
}

// The negative balance goes through a save and a load before it is corrected. The result replaces
// the balance; adding 100 to -40 would give 60.
TEST_F(LaunchTest, NegativeGemsShowAsOneHundred) {
    StartServer();
    Start();
    Profile().diamond = -40;
    PlayerManager::GetInstance()->SavePlayerData();
    Stop();
    Start();
    EXPECT_EQ(Profile().diamond, 100);
}

// Four ways for the login to fail, all over the same data folder. Each must end in the same state:
// still on the splash, alert shown, button usable, no token and no saved login.
TEST_F(LaunchTest, AFailedLoginShowsTheAlertAndLeavesTheButtonUsable) {
    struct Case {
        const char* name;
        server::ServerSwitches switches;
    };
    std::vector<Case> cases(4);
    cases[0].name = "refused";
    cases[0].switches.refuseConnections = true;
    cases[1].name = "403";
    cases[1].switches.failStatus = 403;
    cases[2].name = "500";
    cases[2].switches.failStatus = 500;
    cases[3].name = "never answers";
    cases[3].switches.neverAnswer = true;
    for (auto& c : cases) {
        StartServer(c.switches);
        Start();
        EXPECT_EQ(PressStart(), "Splash") << c.name;
        EXPECT_TRUE(log.Has("Alert: Login failed, please try again")) << c.name;
        EXPECT_TRUE(log.Contains("LoginController => failed:")) << c.name;
        EXPECT_TRUE(Splash()->_btnStart->interactable) << c.name;
        EXPECT_FALSE(Splash()->loginController->waiting()) << c.name;
        // A successful login leaves this above 0. As the cases share one save, it also shows that
        // no failed run left a login behind for the next.
        EXPECT_EQ(PlayerManager::GetInstance()->_playerSaveLoginDBModel->login, 0) << c.name;
        EXPECT_TRUE(quorvel::online::KvrHttpClient::JWT_KEY.empty()) << c.name;
        Stop();
    }
    // The same button works once the server does.
    StartServer();
    // This run uses the folder of the four failed ones, so it also shows that nothing they saved
    // blocks a later login.
    Start();
    EXPECT_EQ(PressStart(), "Home_scene_2");
}

// The server is running, so only the device's own network flag makes this start offline. The
// first-play setup must still happen.
TEST_F(LaunchTest, OfflineStartStillReachesTheStartButton) {
    StartServer();
    engine::Device::SetNetworkReachable(false);
    Start();
    EXPECT_TRUE(Splash()->ready());
    EXPECT_EQ(Profile().Tutorial, 9);
}

TEST_F(LaunchTest, RoutingForKnownAccounts) {
    struct Case {
        const char* name;
        int cloudZone, cloudStage;
        bool newDevice;
        int localZone, localStage;
        const char* scene;
    } cases[] = {
        {"no cloud progress", 1, 1, true, 1, 0, "Home_scene_2"}, {"cloud ahead", 2, 3, false, 2, 2, "SynDataScene"},
        {"local as far", 2, 3, false, 2, 3, "Home_scene_2"},     {"local ahead", 2, 3, false, 3, 1, "Home_scene_2"},
        {"new device", 2, 3, true, 5, 0, "SynDataScene"},
    };
    // The device id has to exist before the server can be seeded with an account for it, so the
    // game starts first and the server comes up between the splash and the press. Local progress
    // is overwritten in each case, so nothing carries over from the one before.
    for (const auto& c : cases) {
        Start();  // makes the device id of this data folder
        const std::string wallet = quorvel::online::SaveGameConfig::GetDeviceID();
        Profile().zoneID = c.localZone;
        Profile().stageID = c.localStage;
        server::ServerSwitches sw;
        sw.seeds.push_back({wallet, c.cloudZone, c.cloudStage});
        sw.forceNewDevice = c.newDevice;
        // A fresh server database per case: the seeded account is known, this device may be new.
        std::filesystem::remove_all(data / "server");
        StartServer(sw);
        EXPECT_EQ(PressStart(), c.scene) << c.name;
        Stop();
        // The next case deletes the server's folder, which must not happen under a running server.
        StopServer();
    }
}

// ChooseScene needs neither engine nor server, so the routing rules are checked directly here,
// without the launch fixture.
TEST(LoginRouting, Table) {
    using quorvel::online::LoginController;
    auto answer = [](bool newUser, bool newDevice, int zone, int stage) {
        quorvel::online::LoginResponse r;
        r.newUser = newUser;
        r.newDevice = newDevice;
        r.zoneId = zone;
        r.stageId = stage;
        return r;
    };
    // A new user gets the tutorial with tutorial 0 and no hero; either tutorial 9 or an owned hero
    // leads home. For a known user, cloud zone 2 stage 3 weighs as 13 against local progress: 13
    // stays home, 12 goes to the sync scene. A new device goes there even with 99 locally, unless
    // the cloud holds just zone 1 stage 1.
    struct Case {
        quorvel::online::LoginResponse a;
        int tutorial;
        bool ownsHero;
        int local;
        const char* scene;
    } cases[] = {
        {answer(true, false, 1, 0), 0, false, 0, "TutorialScene"},
        {answer(true, false, 1, 0), 9, false, 0, "Home_scene_2"},
        {answer(true, false, 1, 0), 0, true, 0, "Home_scene_2"},
        {answer(false, true, 1, 1), 9, true, 0, "Home_scene_2"},
        {answer(false, true, 2, 3), 9, true, 99, "SynDataScene"},
        {answer(false, false, 2, 3), 9, true, 13, "Home_scene_2"},
        {answer(false, false, 2, 3), 9, true, 12, "SynDataScene"},
    };
    for (const auto& c : cases) EXPECT_EQ(LoginController::ChooseScene(c.a, c.tutorial, c.ownsHero, c.local), c.scene);
}

}  // namespace

// Two devices on one account through one local game server: device A plays
// and wins two levels from the command line (each win pushes its save);
// device B starts fresh in another data folder with another device id, is
// sent to the sync scene, takes the cloud save, restarts and reaches the home
// hub with A's progress.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "app/App.h"
#include "app/Wiring.h"
#include "battle/BattleFixture.h"
#include "data/GameDataManager.h"
#include "data/GamePropertiesManager.h"
#include "data/GameStageDBModel.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerManager.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ServiceSlot.h"
#include "engine/Time.h"
#include "engine/WorkQueue.h"
#include "engine/http/HttpService.h"
#include "engine/ui/Button.h"
#include "home/CraftManager.h"
#include "online/Crc32.h"
#include "online/KvrHttpClient.h"
#include "online/RemoteSettingsService.h"
#include "online/SaveGameConfig.h"
#include "online/SyndataManager.h"
#include "online/TopUserManager.h"
#include "rewards/GameItemManager.h"
#include "screens/MainController.h"
#include "screens/PlaceholderScene.h"
#include "screens/SharedPopupTemplates.h"
#include "screens/SplashController.h"
#include "screens/SplashScene.h"
#include "screens/SynDataController.h"
#include "screens/SynDataScene.h"
#include "server/GameServer.h"
#include "shell/SoundManager.h"
#include "store/LootBoxManager.h"
#include "support/Files.h"
#include "support/Process.h"

namespace {

using namespace quorvel;
using namespace quorvel::online;
using data::PlayerManager;
using screens::SplashController;
using screens::SynDataController;

constexpr const char* kIdA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
constexpr const char* kIdB = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";

std::filesystem::path DeviceFolder(const std::filesystem::path& root, const char* name, const char* id) {
    const auto folder = root / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "device_id") << id << "\n";
    return folder;
}

void DropManagers() {
    quorvel::shell::GameSession::Current().ResetAll();
    KvrHttpClient::JWT_KEY.clear();
}

class CloudSaveDevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        battletest::RegisterFakeEnemies();
        battletest::FakeEnemy::lifeTime = 1.5f;
        battletest::FakeEnemy::strikes = false;
        server::ServerOptions so;
        so.dataDir = (tmp.Path() / "server").string();
        server_ = std::make_unique<server::GameServer>(so);
        std::string error;
        ASSERT_TRUE(server_->Start(error)) << error;
        SyndataManager::pacing() = {0.0f, 0.0f, 10.0};
        SynDataController::restartDelay = 0.1f;
    }
    void TearDown() override {
        StopB();
        engine::ServiceSlots::ClearAll();
        server_->Stop();
        battletest::FakeEnemy::lifeTime = 0;
        SyndataManager::pacing() = {};
        SynDataController::restartDelay = 5.0f;
        RemoteSettingsService::Shared().mode = RemoteSettingsService::Mode::Answer;
        engine::Resources::SetGeneratedRoot("");
        engine::DataFolder::Set("");
    }

    // Device A: one won level from the command line, against the shared server.
    void PlayOnA(const std::filesystem::path& folder, const std::string& level) {
        engine::LogCapture log;
        EXPECT_EQ(app::RunApp({"--headless", "--data-dir", folder.string(), "--seed", "1", "--server",
                               server_->BaseUrl(), "--play-level", level, "--auto"}),
                  0);
        EXPECT_TRUE(log.Contains("Battle over: Win level " + level)) << level;
        EXPECT_TRUE(log.Has("PlayLevel: logged in to the game server")) << level;
        EXPECT_TRUE(log.Has("[SaveGame2Server] Upload PlayerDataModel finished, server response: True")) << level;
    }

    // Ends device B's run (the app closed).
    void StopB() {
        if (engine_) {
            engine::WorkQueue::Main().RunPending();
            engine::HttpService::Shared().AbortAll();
            engine_->RemoveHook(hook_);
            engine_.reset();
        }
        DropManagers();
    }

    // B takes the cloud save in the sync scene; the restart reaches the start button.
    void TakeCloudOnB(SynDataController* sync) {
        sync->btnSyn->Press();
        ASSERT_TRUE(Pump([&] { return SceneIs(SplashController::kSceneName) && SplashReady(); })) << "the restart";
        ASSERT_TRUE(Pump([&] { return !screens::MainController::GetInstance()->IsChangingScene(); }));
    }

    // Device B: a run of the game driven through its screens.
    void StartB(const std::filesystem::path& folder) {
        engine::DataFolder::Set(folder);
        engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
        engine::Preferences::Shared().Open(folder);
        RemoteSettingsService::Shared().mode = RemoteSettingsService::Mode::Never;
        SaveGameConfig::SetBaseAddress(server_->BaseUrl());
        DropManagers();
        engine::Time::SetTimeScale(1.0f);  // a battle's slow motion ends with its run
        engine_ = std::make_unique<engine::Engine>();
        hook_ = engine::HttpService::Shared().AttachTo(*engine_);
        app::WireServices();
        screens::RegisterSplashScene();
        screens::RegisterSynDataScene();
        screens::PlaceholderScene::RegisterAll();
        screens::SharedPopupTemplates::Register();
        screens::MainController::CreateHost();
        engine::SceneManager::LoadScene(SplashController::kSceneName);
    }

    bool Pump(const std::function<bool()>& done, double maxSeconds = 20) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine_->Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    template <class T>
    T* Find() {
        return engine_->FindObjectOfType<T>();
    }
    bool SplashReady() { return Find<SplashController>() && Find<SplashController>()->ready(); }
    bool SceneIs(const char* name) { return engine::SceneManager::ActiveSceneName() == name; }

    testsupport::TempFolder tmp;
    std::unique_ptr<server::GameServer> server_;
    std::unique_ptr<engine::Engine> engine_;
    int hook_ = 0;
};

TEST_F(CloudSaveDevicesTest, ASecondDeviceTakesTheCloudSaveAndContinuesWhereTheFirstStopped) {
    const auto a = DeviceFolder(tmp.Path(), "a", kIdA);
    PlayOnA(a, "1-1");
    PlayOnA(a, "1-2");
    const int stageOfA = PlayerManager::GetInstance()->ds->First<data::PlayerDataModel>()->GetUserStage();
    const int moneyOfA = PlayerManager::GetInstance()->ds->First<data::PlayerDataModel>()->money;
    ASSERT_EQ(stageOfA, 2);

    // B is another phone of the same player.
    server_->LinkDevice(std::string("DEVICE_") + kIdB, std::string("DEVICE_") + kIdA);
    const auto b = DeviceFolder(tmp.Path(), "b", kIdB);
    engine::LogCapture log;
    StartB(b);
    ASSERT_TRUE(Pump([&] { return SplashReady(); })) << "B's launch";
    EXPECT_EQ(PlayerManager::GetInstance()->_playerdata->GetUserStage(), 0);
    Find<SplashController>()->_btnStart->Press();
    ASSERT_TRUE(Pump([&] { return SceneIs("SynDataScene") && Find<SynDataController>(); }))
        << "routed to the sync scene, not " << engine::SceneManager::ActiveSceneName();
    auto* sync = Find<SynDataController>();
    ASSERT_TRUE(Pump([&] { return sync->cloudStageNumber() >= 0; }));
    EXPECT_EQ(sync->cloudStageNumber(), stageOfA);
    EXPECT_EQ(sync->localStage->text, "0");
    EXPECT_EQ(sync->cloudStage->text, std::to_string(stageOfA));
    EXPECT_TRUE(sync->btnHome->activeSelf()) << "two stages ahead: keeping the local save stays offered";

    sync->btnSyn->Press();
    ASSERT_TRUE(Pump([&] { return SceneIs(SplashController::kSceneName) && SplashReady(); })) << "the restart";
    EXPECT_TRUE(log.Has("Checkpoint ==> startSynData => done"));
    EXPECT_EQ(engine::Preferences::Shared().GetInt(SynDataController::SYN_DATA_FLAG, 0), 1);
    EXPECT_EQ(PlayerManager::GetInstance()->_playerdata->GetUserStage(), stageOfA) << "reloaded from the pulled save";
    // The player taps start once the cover is gone.
    ASSERT_TRUE(Pump([&] { return !screens::MainController::GetInstance()->IsChangingScene(); }));
    Find<SplashController>()->_btnStart->Press();
    ASSERT_TRUE(Pump([&] { return SceneIs("Home_scene_2"); })) << "the second login goes home";

    auto* store = quorvel::shell::GameSession::Current().Find<PlayerManager>();
    EXPECT_EQ(store->_playerdata->GetUserStage(), stageOfA);
    EXPECT_EQ(store->_playerdata->money, moneyOfA);
    int cleared = 0;
    for (const auto& row : store->ds->GetAll<data::GameStageDBModel>()) cleared += row.numbStar > 0 ? 1 : 0;
    EXPECT_EQ(cleared, 2) << "both of A's won stages";
    EXPECT_FALSE(SyndataManager::WritesHeld());
}

// The two phones keep playing: B took the cloud save and is at its home hub
// when A (a program of its own, beside B) wins again, so the cloud is newer
// than B's copy. B's next push is refused as older; it is not sent again
// silently: B gets the cloud-save choice, and keeping its own save sends
// every table with a version above the cloud's, which the server takes.
TEST_F(CloudSaveDevicesTest, APushRefusedAsOlderAsksThePlayerAndKeepingLocalWins) {
    const auto a = DeviceFolder(tmp.Path(), "a", kIdA);
    PlayOnA(a, "1-1");
    PlayOnA(a, "1-2");
    server_->LinkDevice(std::string("DEVICE_") + kIdB, std::string("DEVICE_") + kIdA);
    const auto b = DeviceFolder(tmp.Path(), "b", kIdB);
    StartB(b);
    ASSERT_TRUE(Pump([&] { return SplashReady(); }));
    Find<SplashController>()->_btnStart->Press();
    ASSERT_TRUE(Pump([&] { return SceneIs("SynDataScene") && Find<SynDataController>(); }));
    TakeCloudOnB(Find<SynDataController>());
    Find<SplashController>()->_btnStart->Press();
    ASSERT_TRUE(Pump([&] { return SceneIs("Home_scene_2"); }));
    ASSERT_TRUE(Pump([&] { return !SyndataManager::BackgroundPushRunning(); }));

    // A plays the same level again on its own phone: the cloud moves on.
    const auto other =
        testsupport::RunProgram("quorvel", {"--headless", "--data-dir", a.string(), "--seed", "2", "--server",
                                            server_->BaseUrl(), "--play-level", "1-2", "--auto"});
    ASSERT_EQ(other.exitCode, 0) << other.err;
    ASSERT_NE(other.err.find("Upload PlayerDataModel finished, server response: True"), std::string::npos);

    engine::LogCapture log;
    PlayerManager::GetInstance()->_playerdata->money = 424242;
    PlayerManager::GetInstance()->SavePlayerData();
    // The hub's own push (or this one) finds the cloud newer.
    ASSERT_TRUE(Pump([&] { return !SyndataManager::BackgroundPushRunning(); }));
    if (!SceneIs("SynDataScene")) {
        ASSERT_TRUE(SyndataManager::PushChangedTables());
    }
    ASSERT_TRUE(Pump([&] { return SceneIs("SynDataScene") && Find<SynDataController>(); }))
        << "the refused push opens the choice, not " << engine::SceneManager::ActiveSceneName();
    EXPECT_TRUE(SyndataManager::LastBackgroundReport().cloudNewer);
    EXPECT_TRUE(log.Contains("[SaveGame2Server] Upload PlayerDataModel refused: the cloud holds a newer version"));
    EXPECT_FALSE(log.Contains("sent again by the next push"));

    auto* sync = Find<SynDataController>();
    ASSERT_TRUE(Pump(
        [&] { return sync->cloudStageNumber() >= 0 && !screens::MainController::GetInstance()->IsChangingScene(); }));
    ASSERT_TRUE(sync->btnHome->activeSelf());
    log.Clear();
    sync->KeepLocalData();
    ASSERT_TRUE(Pump([&] { return SceneIs("Home_scene_2"); })) << "keeping the local save goes home";
    EXPECT_TRUE(log.Has("[SaveGame2Server] Upload PlayerDataModel finished, server response: True"));
    EXPECT_FALSE(log.Contains("refused"));
    // The cloud now holds B's save.
    const auto account = server_->store().FindAccount(std::string("DEVICE_") + kIdA);
    ASSERT_TRUE(account);
    const auto cloud = server_->store().GetData(account->userId, "PlayerDataModel");
    ASSERT_TRUE(cloud);
    const auto rows = SyndataManager::UnpackDataServer("PlayerDataModel", cloud->keyData);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(std::any_cast<std::shared_ptr<data::PlayerDataModel>>(rows[0])->money, 424242);
}

// Two phones of one player, each a program of its own, win a level at the
// same moment from the same cloud copy, against a server slowed so that their
// uploads interleave. One copy is written; the other phone's push is refused
// whole and it is told; the cloud then holds every table of one phone and
// none of the other's. Then the two phones start again from the winner's copy.
TEST_F(CloudSaveDevicesTest, TwoPhonesPushingAtOnceLeaveOnePhonesWholeCopy) {
    const auto a = DeviceFolder(tmp.Path(), "a", kIdA);
    PlayOnA(a, "1-1");
    server_->LinkDevice(std::string("DEVICE_") + kIdB, std::string("DEVICE_") + kIdA);
    const auto account = server_->store().FindAccount(std::string("DEVICE_") + kIdA);
    ASSERT_TRUE(account);
    const auto b = tmp.Path() / "b";
    // B restores A's save (a backup onto a second phone): the same copy.
    auto takeCopy = [&](const std::filesystem::path& from, const std::filesystem::path& to, const char* id) {
        std::filesystem::remove_all(to);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        std::ofstream(to / "device_id", std::ios::trunc) << id << "\n";
    };
    takeCopy(a, b, kIdB);
    server_->SetDelayMs(15);

    struct Phone {
        std::filesystem::path folder;
        const char* level;
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        const int64_t generation = server_->store().CopyGeneration(account->userId);
        const Phone phones[2] = {{a, round == 0 ? "1-1" : "1-2"}, {b, round == 0 ? "1-2" : "1-1"}};
        std::future<testsupport::ProcessResult> runs[2];
        for (int i = 0; i < 2; ++i)
            runs[i] = std::async(std::launch::async, [&, i] {
                return testsupport::RunProgram(
                    "quorvel", {"--headless", "--data-dir", phones[i].folder.string(), "--seed", std::to_string(3 + i),
                                "--server", server_->BaseUrl(), "--play-level", phones[i].level, "--auto"});
            });
        testsupport::ProcessResult results[2] = {runs[0].get(), runs[1].get()};
        int winner = -1;
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(results[i].exitCode, 0) << results[i].err;
            ASSERT_NE(results[i].err.find("Battle over: Win"), std::string::npos);
            engine::Preferences::Shared().Open(phones[i].folder);
            if (engine::Preferences::Shared().GetInt(SyndataManager::kCopyKey, 0) == generation + 1) {
                EXPECT_EQ(winner, -1) << "two phones wrote the same generation";
                winner = i;
            } else {
                EXPECT_NE(results[i].err.find("refused: the cloud holds a newer version"), std::string::npos)
                    << "the phone whose copy was not written is told: " << results[i].err;
            }
        }
        ASSERT_NE(winner, -1) << "one copy is written";
        EXPECT_EQ(server_->store().CopyGeneration(account->userId), generation + 1);
        // Every table in the cloud is the winner's, as it last sent it.
        engine::Preferences::Shared().Open(phones[winner].folder);
        int tables = 0;
        for (const char* t : SyndataManager::All_TABLE) {
            const auto cloud = server_->store().GetData(account->userId, t);
            if (!cloud) continue;
            ++tables;
            EXPECT_EQ(std::to_string(Crc32::ComputeChecksum(cloud->keyData)),
                      engine::Preferences::Shared().GetString(t, "0"))
                << t << " is not the winner's";
        }
        EXPECT_GE(tables, 4);
        const auto& loser = phones[1 - winner].folder;
        takeCopy(phones[winner].folder, loser, loser == a ? kIdA : kIdB);
    }
}

}  // namespace

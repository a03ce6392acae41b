// The settings' reset of all progress through the real program: after a
// played level, the reset goes back to the start scene, the login finds the
// cloud ahead and offers the choice, and keeping this device's save opens a
// hub with nothing of the run before (stage, allies, castle).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "battle/BattleFixture.h"
#include "data/AllyHeroesDBModel.h"
#include "data/CastleDBModel.h"
#include "data/GameStageDBModel.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "support/Process.h"

namespace {

using namespace quorvel::data;

class ResetProgressTest : public ::testing::Test {
protected:
    testsupport::TempFolder tmp;

    void SetUp() override {
        battletest::RegisterFakeEnemies();
        battletest::FakeEnemy::lifeTime = 1.5f;
    }
    void TearDown() override { battletest::FakeEnemy::lifeTime = 0; }

    // Reads through the run's own save connection (still open after RunApp).
    template <class Row>
    static std::vector<Row> Rows() {
        return PlayerManager::GetInstance()->ds->GetAll<Row>();
    }
};

TEST_F(ResetProgressTest, ARestartAfterAResetShowsTheResetGame) {
    const std::string dir = (std::filesystem::path(tmp.path()) / "save").string();
    ASSERT_EQ(quorvel::app::RunApp({"--headless", "--data-dir", dir, "--seed", "1", "--play-level", "1-5", "--auto"}),
              0);
    ASSERT_EQ(Rows<AllyHeroesDBModel>().size(), 1u) << "the level's ally";
    ASSERT_EQ(Rows<PlayerDataModel>().at(0).stageID, 5);

    // Start, settings, reset, yes; start again, keep this device's save, the castle tab.
    const std::string input = dir + ".input";
    // The second start waits on the local server (login, the cloud's answer): the taps after it leave a few
    // seconds of slack for a slow machine.
    std::ofstream(input) << "150 tap 540 1555\n520 tap 1006 90\n620 tap 539 1480\n720 tap 709 1158\n"
                            "1200 tap 540 1555\n1800 tap 539 1633\n2500 tap 980 1810\n";
    engine::LogCapture log;
    ASSERT_EQ(
        quorvel::app::RunApp({"--headless", "--data-dir", dir, "--seed", "1", "--input", input, "--frames", "2650"}),
        0);
    EXPECT_EQ(log.Count("Scene loaded: Splash"), 2u);
    EXPECT_EQ(log.Count("Scene loaded: SynDataScene"), 1u) << "the cloud still held the level";
    EXPECT_EQ(log.Count("Scene loaded: Home_scene_2"), 2u);
    EXPECT_EQ(log.Count("Alert: Unlocks at stage 1-1"), 1u) << "the castle tab is shut again";
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    if (HasFailure())  // what the run did, for a failure seen only on a loaded machine
        for (const auto& line : log.Lines()) std::cout << "  | " << line.text << "\n";

    const PlayerDataModel player = Rows<PlayerDataModel>().at(0);
    EXPECT_EQ(player.zoneID, 1);
    EXPECT_EQ(player.stageID, 0);
    EXPECT_TRUE(Rows<AllyHeroesDBModel>().empty());
    EXPECT_TRUE(Rows<GameStageDBModel>().empty());
    const auto castles = Rows<CastleDBModel>();
    ASSERT_EQ(castles.size(), 1u);
    EXPECT_EQ(castles[0].level, 1);
    EXPECT_EQ(castles[0].heroes.value_or(""), "");
    EXPECT_EQ(castles[0].leftHero1 + castles[0].leftHero2 + castles[0].rightHero1 + castles[0].rightHero2, 0);
}

}  // namespace

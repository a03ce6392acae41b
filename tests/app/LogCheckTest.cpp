// What the log of a normal run says: a launch to the home hub (which pushes
// the save to the cloud) and a won battle (which pushes again) print no
// "[error]" line, no device id in full and no token; the step traces show
// only with --log-level debug.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/Process.h"

using testsupport::RunProgram;
using testsupport::TempFolder;

namespace {

std::string ErrorLines(const std::string& log) {
    std::istringstream in(log);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("[error]", 0) == 0) out += line + "\n";
    return out;
}

TEST(LogCheck, ALaunchABattleAndTheirPushesLogNoErrorAndNoDeviceId) {
    TempFolder tmp;
    const std::string dir = (tmp / "data").string();
    const auto home = RunProgram(
        "quorvel", {"--headless", "--seed", "1", "--data-dir", dir, "--tap", "120:540,1555", "--frames", "700"});
    ASSERT_EQ(home.exitCode, 0) << home.err;
    EXPECT_NE(home.err.find("Scene loaded: Home_scene_2"), std::string::npos);
    EXPECT_NE(home.err.find("[SaveGame2Server] Upload PlayerDataModel finished, server response: True"),
              std::string::npos)
        << "the hub pushed the save";
    EXPECT_EQ(ErrorLines(home.err), "");

    const auto battle =
        RunProgram("quorvel", {"--headless", "--seed", "1", "--data-dir", dir, "--play-level", "1-1", "--auto"});
    ASSERT_EQ(battle.exitCode, 0) << battle.err;
    EXPECT_NE(battle.err.find("Battle over: Win level 1-1"), std::string::npos);
    EXPECT_NE(battle.err.find("PlayStage response => success:True"), std::string::npos);
    EXPECT_NE(battle.err.find("[SaveGame2Server] Upload GameStageDBModel finished, server response: True"),
              std::string::npos);
    EXPECT_EQ(ErrorLines(battle.err), "");
    EXPECT_EQ(battle.err.find("[debug]"), std::string::npos) << "traces stay hidden by default";
    EXPECT_EQ(battle.err.find("Checkpoint"), std::string::npos);

    // The install's id (its file) never shows in full.
    std::string id;
    std::ifstream(tmp / "data" / "device_id") >> id;
    ASSERT_EQ(id.size(), 32u);
    for (const auto* log : {&home.err, &battle.err}) EXPECT_EQ(log->find(id), std::string::npos);

    const auto traced = RunProgram("quorvel", {"--headless", "--seed", "1", "--data-dir", dir, "--play-level", "1-1",
                                               "--auto", "--log-level", "debug"});
    ASSERT_EQ(traced.exitCode, 0) << traced.err;
    EXPECT_NE(traced.err.find("[debug] Checkpoint==>Bird==>"), std::string::npos);
}

}  // namespace

// A fresh install with the guides on, walked from the title through the
// scripted first battle and its two lessons to the home guides: the castle
// tab, the hero on the wall, the way to the battle map, and the map's hand
// that leads to the first level.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/Process.h"

using testsupport::RunProgram;
using testsupport::TempFolder;

namespace {

size_t After(const std::string& log, const std::string& line, size_t from) {
    const size_t at = log.find(line, from);
    EXPECT_NE(at, std::string::npos) << "missing after " << from << ": " << line;
    return at == std::string::npos ? from : at;
}

}  // namespace

TEST(FirstBattleTutorial, AFreshInstallIsWalkedThroughTheFirstBattleToTheHomeGuides) {
    TempFolder tmp;
    const std::string input = std::string(QUORVEL_SOURCE_DIR) + "/tests/app/first-battle.input";
    auto r =
        RunProgram("quorvel", {"--headless", "--tutorials", "on", "--input", input, "--frames", "9100", "--data-dir",
                               (tmp / "data").string(), "--remote-settings", "never", "--seed", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string& log = r.err;
    size_t at = After(log, "Scene loaded: TutorialScene", 0);
    at = After(log, "Tutorial: the battle begins", at);
    at = After(log, "Tutorial lesson 1", at);
    at = After(log, "finish step : 0", at);
    at = After(log, "Tutorial lesson 2", at);
    at = After(log, "finish step : 1", at);
    at = After(log, "Tutorial: automatic attack and skills on", at);
    const size_t over = After(log, "Tutorial battle over: lessons 2, castle lowest ", at);
    EXPECT_EQ(log.find("Tutorial lesson 3"), std::string::npos);
    // The castle of the first battle never falls below 100.
    std::smatch m;
    const std::string rest = log.substr(over);
    ASSERT_TRUE(std::regex_search(rest, m, std::regex("castle lowest (\\d+) of (\\d+)"))) << rest.substr(0, 200);
    EXPECT_GE(std::stoi(m[1]), 100);
    // Back through the title to the home hub, where the first guide opens
    // and leads to the castle tab.
    at = After(log, "Scene loaded: Splash", over);
    at = After(log, "Scene loaded: Home_scene_2", at);
    at = After(log, "Popup shown: PopupTutorialEquipHero", at);
    // On the castle tab the hero goes on the wall, and the next guide leads to the battle map.
    at = After(log, "Popup shown: TutorialEquipHeroCastle", at);
    at = After(log, "Tutorial: the hero stands on the castle", at);
    at = After(log, "Popup shown: PopupTutorialEquipHero", at);
    // The map's hand points the way: the battle button, the first zone's
    // card, the first level, whose popup opens.
    const std::string hand = "Tutorial: the map points at level 1-1";
    at = After(log, hand, at) + 1;
    at = After(log, hand, at) + 1;
    at = After(log, hand, at);
    at = After(log, "Popup shown: PopupRaidLevel", at);
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

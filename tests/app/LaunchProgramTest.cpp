// The game program from the title to the home scene, driven by an input file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/sqlite/SqliteConnection.h"

#include "support/Process.h"

using testsupport::RunProgram;
using testsupport::TempFolder;

TEST(LaunchProgram, InputFileTapsFromTheTitleToHome) {
    TempFolder tmp;
    const std::string input = (tmp / "input.txt").string();
    // The start button sits at (540, 1555) of the canvas; the title is ready well before frame 150.
    std::ofstream(input) << "# title to home\n150 tap 540 1555\n";
    auto r = RunProgram("quorvel", {"--headless", "--input", input, "--frames", "480", "--data-dir",
                                    (tmp / "data").string(), "--remote-settings", "never", "--seed", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const size_t splash = r.err.find("Scene loaded: Splash");
    const size_t ready = r.err.find("Splash: ready");
    const size_t pressed = r.err.find("Splash: start pressed");
    const size_t home = r.err.find("Scene loaded: Home_scene_2");
    ASSERT_NE(home, std::string::npos) << r.err;
    EXPECT_LT(splash, ready);
    EXPECT_LT(ready, pressed);
    EXPECT_LT(pressed, home);
    EXPECT_NE(r.err.find("Popup shown: loadingPopup"), std::string::npos);
    EXPECT_EQ(r.err.find("Remote settings: values received"), std::string::npos) << "--remote-settings never";
}

TEST(LaunchProgram, ATapBeforeTheTitleIsReadyDoesNothing) {
    TempFolder tmp;
    auto r = RunProgram(
        "quorvel", {"--headless", "--tap", "3:540,1555", "--frames", "200", "--data-dir", (tmp / "data").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("Splash: start pressed"), std::string::npos);
    EXPECT_EQ(r.err.find("Scene loaded: Home_scene_2"), std::string::npos);
}

TEST(LaunchProgram, BadSwitchValuesAreRefused) {
    for (auto args : {std::vector<std::string>{"--ads", "sometimes"}, {"--remote-settings", "maybe"}}) {
        auto r = RunProgram("quorvel", args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(args[0]), std::string::npos) << r.err;
    }
}

// The real heroes against the real enemies: the first level is won by the
// automatic hero alone, each enemy of its three waves killed at the wall.
TEST(LaunchProgram, TheFirstLevelIsWonByTheRealFighters) {
    // Two runs of one seed on fresh saves: the login before the battle takes
    // a different number of frames each time, and the battle must not care.
    std::string lines[2];
    for (std::string& line : lines) {
        TempFolder tmp;
        auto r = RunProgram("quorvel", {"--headless", "--seed", "1", "--play-level", "1-1", "--auto", "--data-dir",
                                        (tmp / "data").string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const size_t over = r.err.find("Battle over: Win level 1-1 stars ");
        ASSERT_NE(over, std::string::npos) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
        line = r.err.substr(over, r.err.find('\n', over) - over);
        EXPECT_EQ(line.find(" kills 0 "), std::string::npos) << line;
        EXPECT_EQ(line.find(" coins 0 "), std::string::npos) << line;
    }
    EXPECT_EQ(lines[0], lines[1]) << "the same seed plays the same battle";
}

// The whole way through, by taps alone: title, home, world map, zone 1, the
// level popup, the battle won, and home again with the rewards and the
// cleared stage in the save.
TEST(LaunchProgram, TheFirstLevelIsPlayedFromTheTitleAndBackHome) {
    TempFolder tmp;
    const std::string data = (tmp / "data").string();
    auto r = RunProgram("quorvel", {"--headless", "--seed", "1", "--input",
                                    std::string(QUORVEL_SOURCE_DIR) + "/tests/app/play-first-level.input", "--frames",
                                    "100000", "--data-dir", data, "--remote-settings", "never"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    size_t at = 0;
    for (const char* step : {"Scene loaded: Home_scene_2", "Popup shown: ZonePopup", "Popup shown: PopupRaidLevel",
                             "Scene loaded: GamePlayScene", "WinCampaignLevel", "Scene loaded: Home_scene_2"}) {
        const size_t next = r.err.find(step, at);
        ASSERT_NE(next, std::string::npos) << step << "\n"
                                           << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
        at = next + 1;
    }
    engine::SqliteConnection db(std::filesystem::path(data) / "gamedata2.sqlite", SQLITE_OPEN_READONLY);
    EXPECT_EQ(db.ExecuteScalar("SELECT numbStar FROM GameStageDBModel WHERE zoneID = 1 AND stageID = 1").value_or(0),
              3);
    EXPECT_GT(db.ExecuteScalar("SELECT money FROM PlayerDataModel").value_or(0), 10000)
        << "the first purse and the win";
}

// A content file the game cannot be played with stops the start with the
// file's name and a non-zero exit, instead of a silent default, a battle
// that never ends or a screen of raw text keys.
TEST(LaunchProgram, ContentThatCannotBePlayedStopsTheStartWithTheFilesName) {
    namespace fs = std::filesystem;
    TempFolder tmp;
    const fs::path assets = tmp / "assets";
    fs::copy(fs::path(QUORVEL_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path generated = QUORVEL_GENERATED_ASSET_ROOT;
    struct Case {
        const char* what;
        const char* file;  // written into the asset folder, which is read before the build's content
        std::string text;  // empty: the file is removed
        bool playLevel;
        const char* expected;
    };
    const Case cases[] = {
        {"an enemy list without its list", "data/gameEnemies.json", "{}", false,
         "data/gameEnemies: listEnemy: missing or empty"},
        {"a castle file without a castle", "data/gameCastle.json", R"({"listCastle":[]})", false,
         "data/gameCastle: listCastle: missing or empty"},
        {"no English texts", "Language/English.json", "", false, "Language/English.json: (file): missing or empty"},
        {"a level that holds nothing", "Level/Level_1_1.txt", "eNqrrgUAAXUA+Q==", true,
         "Level/Level_1_1.json: dailyPlay: must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = assets / c.file;
        const bool existed = fs::exists(target);
        const std::string before = existed ? testsupport::ReadAll(target) : std::string();
        if (c.text.empty()) {
            ASSERT_TRUE(fs::remove(target));
            ASSERT_FALSE(fs::exists(generated / c.file)) << "the build's content would stand in for it";
        } else {
            fs::create_directories(target.parent_path());
            testsupport::WriteAll(target, c.text);
        }
        std::vector<std::string> args = {
            "--headless", "--frames", "300", "--assets", assets.string(), "--data-dir", (tmp / "data").string()};
        if (c.playLevel) args.insert(args.end(), {"--play-level", "1-1", "--auto", "--seed", "1"});
        const auto r = RunProgram("quorvel", args);
        EXPECT_NE(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
        if (existed)
            testsupport::WriteAll(target, before);
        else
            fs::remove(target);
    }
}

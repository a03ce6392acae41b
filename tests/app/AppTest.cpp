// The game program from the outside: command line, bad input, headless
// screenshots; and the title screen driven headless.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "app/AppOptions.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/Input.h"
#include "support/Process.h"
#include "support/SaveQuery.h"

using testsupport::QueryInt;
using testsupport::RunProgram;
using testsupport::TempFolder;

namespace {

// Calls the parser directly, without starting the program. A good command line leaves error empty,
// and a bad one is reported through error, so both can be checked in one process.
TEST(AppOptions, ParsesFlagsAndRejectsBadOnes) {
    auto ok = quorvel::app::ParseArguments(
        {"--headless", "--frames", "120", "--screenshot", "a.png", "--data-dir", "/tmp/x", "--seed", "7"});
    // An assertion rather than an expectation, because the option values below mean nothing once
    // parsing has failed.
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.frames, 120);
    EXPECT_EQ(ok.options.screenshot, "a.png");
    EXPECT_EQ(ok.options.dataDir, "/tmp/x");
    EXPECT_EQ(ok.options.seed, 7u);
    // No renderer was given in this command line, so this checks the default.
    EXPECT_EQ(ok.options.renderer, "accelerated");
    auto series = quorvel::app::ParseArguments({"--screenshot-every", "30", "--renderer", "software"});
    ASSERT_TRUE(series.error.empty()) << series.error;
    EXPECT_EQ(series.options.screenshotEvery, 30);
    EXPECT_EQ(series.options.renderer, "software");
    auto push = quorvel::app::ParseArguments({"--push-reward", "5000,20,0"});
    ASSERT_TRUE(push.error.empty()) << push.error;
    // Zero is a valid amount here, while the table below shows that a negative one is refused.
    EXPECT_EQ(push.options.pushReward, (std::array<int, 3>{5000, 20, 0}));

    // Only a telling part of each message is compared, so the wording around it may change. The
    // rows separate kinds of mistake: "ten" and "-3" are not accepted as whole numbers, "0" is a
    // number but out of range for a series, and "5,6" has two amounts where three are needed.
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    } bad[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--seed", "x1"}, "--seed"},
        {{"--screenshot", ""}, "file name"},
        {{"--screenshot-every", "0"}, "above 0"},
        {{"--renderer", "gpu"}, "'software' or 'accelerated'"},
        {{"--push-reward", "5,6"}, "COINS,GEMS,STAMINA"},
        {{"--push-reward", "5,-6,1"}, "COINS,GEMS,STAMINA"},
        {{"--push-reward", "5,x,1"}, "COINS,GEMS,STAMINA"},
    };
    for (auto& c : bad) {
        auto r = quorvel::app::ParseArguments(c.args);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    }
}

// Exit code 2 stands for a command line that can't be parsed, and 1 for a start that fails on its
// folders. Scripts can tell the two apart, so the codes are checked exactly.
TEST(AppProgram, BadInputGivesAClearMessageAndNonZeroExit) {
    TempFolder tmp;
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // program runs. Being a plain file, it makes "file/sub" impossible to create as a data folder,
    // and "no-assets" is simply never created.
    std::ofstream(tmp / "file") << "x";
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* fragment;
    } cases[] = {
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--headless", "--frames", "1", "--data-dir", (tmp / "file/sub").string()}, 1, "data folder"},
        {{"--headless", "--frames", "1", "--data-dir", (tmp / "d").string(), "--assets", (tmp / "no-assets").string()},
         1,
         "asset folder"},
    };
    for (auto& c : cases) {
        auto r = RunProgram("quorvel", c.args);
        EXPECT_EQ(r.exitCode, c.code) << r.err;
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << r.err;
        // The failure has to be reported as an ordinary message; the word "fatal" in the output
        // fails the test.
        EXPECT_EQ(r.err.find("fatal"), std::string::npos) << r.err;
    }
    auto help = RunProgram("quorvel", {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    auto version = RunProgram("quorvel", {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the output begins with the program's name and a space.
    EXPECT_EQ(version.out.rfind("quorvel ", 0), 0u);
}

TEST(AppProgram, HeadlessRunWritesAScreenshotOfTheTitle) {
    TempFolder tmp;
    const std::string png = (tmp / "start.png").string();
    auto r = RunProgram("quorvel",
                        {"--headless", "--frames", "120", "--screenshot", png, "--data-dir", (tmp / "data").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Splash: ready"), std::string::npos);
    // The test never creates this folder itself, so its presence shows that the program did.
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "data"));
    SDL_Surface* s = IMG_Load(png.c_str());
    // The size checks read through the pointer, so a picture that did not load has to stop the
    // test here.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    SDL_FreeSurface(s);
}

// Headless, only the saved frames are drawn; a series saves every Nth, and
// its last picture is the final screenshot.
TEST(AppProgram, HeadlessScreenshotSeriesEndsOnTheFinalFrame) {
    // With 40 frames and a picture every 20, the series holds frames 20 and 40, and the frame
    // number goes before the extension: shot.png gives shot-20.png and shot-40.png.
    TempFolder tmp;
    const std::string png = (tmp / "shot.png").string();
    auto r = RunProgram("quorvel", {"--headless", "--frames", "40", "--screenshot", png, "--screenshot-every", "20",
                                    "--data-dir", (tmp / "data").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"shot-20.png", "shot-40.png", "shot.png"})
        EXPECT_TRUE(std::filesystem::exists(tmp / name)) << name;
    // Frame 40 is both the last of the series and the final frame, so the two files must match
    // byte for byte.
    EXPECT_EQ(testsupport::ReadAll(tmp / "shot-40.png"), testsupport::ReadAll(tmp / "shot.png"));
}

// Runs without --headless on a virtual X server. The virtual screen is 1280 x 1024, lower than the
// 1920 rows expected of the picture, so the test also shows that the screenshot keeps its full
// size on a smaller screen.
TEST(AppProgram, OpensARealWindowUnderAnXServer) {
    // A machine without the tool skips the test instead of failing it.
    if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    TempFolder tmp;
    const std::string png = (tmp / "window.png").string();
    auto r =
        testsupport::RunCommand("/usr/bin/xvfb-run",
                                {"-a", "-s", "-screen 0 1280x1024x24", testsupport::ProgramPath("quorvel"), "--frames",
                                 "90", "--screenshot", png, "--data-dir", (tmp / "data").string()},
                                // The X and GL driver libraries SDL loads (and unloads) keep allocations
                                // the leak checker cannot attribute; they are not ours.
                                "", {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    SDL_FreeSurface(s);
}

// Both runs share one data folder: the first must create the save, and the second must find it and
// leave it in place.
TEST(AppProgram, FirstStartCreatesTheSaveAndASecondStartKeepsIt) {
    TempFolder tmp;
    const std::string data = (tmp / "data").string();
    const std::string db = data + "/gamedata2.sqlite";
    auto first = RunProgram("quorvel", {"--headless", "--frames", "150", "--data-dir", data});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.err.find("Initialize: create:" + db), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("Splash: ready"), std::string::npos) << first.err;
    // SQLite keeps its own tables under names starting with sqlite_, so they are left out and the
    // 23 counts only the game's tables. Adding or removing a table means changing this number.
    EXPECT_EQ(QueryInt(db, "select count(*) from sqlite_master where type='table' and name not like 'sqlite_%'"), 23);
    EXPECT_EQ(QueryInt(db, "select count(*) from PlayerDataModel"), 1);
    auto second = RunProgram("quorvel", {"--headless", "--frames", "150", "--data-dir", data});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.err.find("Database written"), std::string::npos) << "the save must not be replaced";
    // Still one row after the second start, so the player was not inserted again.
    EXPECT_EQ(QueryInt(db, "select count(*) from PlayerDataModel"), 1);
}

}  // namespace

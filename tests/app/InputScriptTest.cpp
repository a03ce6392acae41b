// Scripted input from the command line: parsing taps and input files, what
// each event injects frame by frame, and a headless run driven by a file.
#include <gtest/gtest.h>

#include <fstream>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "engine/platform/Input.h"
#include "support/Process.h"

using quorvel::app::InputEvent;
using quorvel::app::InputScript;
using testsupport::RunProgram;
using testsupport::TempFolder;

namespace {

TEST(InputScript, ParsesTapsAndLinesAndNamesWhatIsWrong) {
    InputEvent e;
    std::string error;
    ASSERT_TRUE(InputScript::ParseTap("120:540,1700", e, error)) << error;
    EXPECT_EQ(e.frame, 120);
    EXPECT_FLOAT_EQ(e.from.x, 540);
    EXPECT_FLOAT_EQ(e.from.y, 1700);

    struct Case {
        const char* line;
        bool ok;
        InputEvent::Kind kind;
        const char* fragment;  // of the error
    } cases[] = {
        {"30 tap 10 20", true, InputEvent::Kind::Tap, ""},
        {"  31   key   escape  ", true, InputEvent::Kind::BackKey, ""},
        {"32 drag 0 0 1080 1920 15", true, InputEvent::Kind::Drag, ""},
        {"33 tap 10.5 20.25", true, InputEvent::Kind::Tap, ""},
        {"x tap 1 2", false, {}, "frame"},
        {"-1 tap 1 2", false, {}, "frame"},
        {"9223372036854775807 tap 1 2", false, {}, "frame must be a whole number from 0 to 1000000000"},
        {"1000000001 key escape", false, {}, "frame"},
        {"1000000000 key escape", true, InputEvent::Kind::BackKey, ""},
        {"5 tap 1081 2", false, {}, "not on the 1080 x 1920 canvas"},
        {"5 tap 1 -2", false, {}, "canvas"},
        {"5 tap 1", false, {}, "expected"},
        {"5 key enter", false, {}, "only key is 'escape'"},
        {"5 drag 0 0 10 10 0", false, {}, "a drag lasts"},
        {"5 drag 0 0 10 10", false, {}, "expected"},
        {"5 jump 1 2", false, {}, "expected"},
        {"5", false, {}, "expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        bool skip = true;
        error.clear();
        EXPECT_EQ(InputScript::ParseLine(c.line, e, skip, error), c.ok) << error;
        EXPECT_FALSE(skip);
        if (c.ok) {
            EXPECT_EQ(e.kind, c.kind);
        } else {
            EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        }
    }
    for (const char* blank : {"", "   ", "# a comment", "#"}) {
        bool skip = false;
        EXPECT_TRUE(InputScript::ParseLine(blank, e, skip, error));
        EXPECT_TRUE(skip) << blank;
    }
    for (const char* bad : {"120", "a:1,2", "1:2", "1:2,x", "1:2,3,4", "1:-5,3"})
        EXPECT_FALSE(InputScript::ParseTap(bad, e, error)) << bad;
    auto opts = quorvel::app::ParseArguments({"--tap", "1:2,3", "--tap", "4:5,6", "--input", "f.txt"});
    ASSERT_TRUE(opts.error.empty()) << opts.error;
    EXPECT_EQ(opts.options.taps.size(), 2u);
    EXPECT_EQ(opts.options.inputFile, "f.txt");
    EXPECT_NE(quorvel::app::ParseArguments({"--tap", "oops"}).error.find("FRAME:X,Y"), std::string::npos);
}

TEST(InputScript, FeedsPressesReleasesAndDragPathsOnTheirFrames) {
    engine::Input& in = engine::Input::Current();
    in.Reset();
    InputScript script;
    script.Add({InputEvent::Kind::Tap, 2, {100, 200}, {100, 200}, 0});
    script.Add({InputEvent::Kind::BackKey, 3, {}, {}, 0});
    script.Add({InputEvent::Kind::Drag, 5, {0, 100}, {400, 100}, 4});
    struct Expect {
        bool down, held, up, back;
        float x;
    } frames[] = {
        {false, false, false, false, -1}, {false, false, false, false, -1}, {true, true, false, false, 100},
        {false, false, true, true, 100},  {false, false, false, false, -1}, {true, true, false, false, 0},
        {false, true, false, false, 100}, {false, true, false, false, 200}, {false, true, false, false, 300},
        {false, false, true, false, 400}, {false, false, false, false, -1},
    };
    for (int f = 0; f < static_cast<int>(std::size(frames)); ++f) {
        SCOPED_TRACE(f);
        in.BeginFrame();
        script.Feed(in, f);
        const Expect& x = frames[f];
        EXPECT_EQ(in.GetMouseButtonDown(0), x.down);
        EXPECT_EQ(in.GetMouseButton(0), x.held);
        EXPECT_EQ(in.GetMouseButtonUp(0), x.up);
        EXPECT_EQ(in.BackKeyDown(), x.back);
        if (f == 4) {
            EXPECT_FALSE(in.GetKey(SDLK_ESCAPE)) << "released the frame after";
        }
        if (x.x >= 0) {
            EXPECT_FLOAT_EQ(in.mousePosition().x, x.x);
        }
    }
    in.Reset();
}

TEST(InputScriptProgram, HeadlessRunDrivenByAFile) {
    TempFolder tmp;
    const std::string file = (tmp / "input.txt").string();
    // The popup gallery's buttons: "Quit" in the left column of the fourth
    // row, "Cover" in the fifth.
    std::ofstream(file) << "# open the quit popup, back out of it, then change scene behind the cover\n"
                           "10 tap 320 1015\n"
                           "40 key escape\n"
                           "\n"
                           "100 tap 320 1185\n"
                           "400 drag 100 1800 900 1800 20\n";
    auto r = RunProgram("quorvel", {"--headless", "--scene", "PopupGallery", "--frames", "450", "--input", file,
                                    "--data-dir", tmp / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string& out = r.err;
    const char* inOrder[] = {"Scene loaded: PopupGallery", "Popup shown: popupQuitGame", "Back key",
                             "Popup closed: popupQuitGame", "Scene loaded: PopupGallery"};
    size_t at = 0;
    for (const char* line : inOrder) {
        at = out.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << out;
        at += 1;
    }

    std::ofstream(tmp / "bad.txt") << "1 tap 5 5\n2 key space\n";
    auto bad = RunProgram(
        "quorvel", {"--headless", "--frames", "1", "--input", (tmp / "bad.txt").string(), "--data-dir", tmp / "data"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("bad.txt:2: the only key is 'escape'"), std::string::npos) << bad.err;
    auto missing = RunProgram(
        "quorvel", {"--headless", "--frames", "1", "--input", (tmp / "none.txt").string(), "--data-dir", tmp / "data"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("cannot read the input file"), std::string::npos) << missing.err;
    // A folder or a device is not a script (they would read as an empty one).
    for (const std::string& notAFile : {tmp.path(), std::string("/dev/zero")}) {
        auto r2 =
            RunProgram("quorvel", {"--headless", "--frames", "1", "--input", notAFile, "--data-dir", tmp / "data"});
        EXPECT_EQ(r2.exitCode, 2) << notAFile;
        EXPECT_NE(r2.err.find("is not a file"), std::string::npos) << r2.err;
    }
}

}  // namespace

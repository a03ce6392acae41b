// Scripted input from the command line: parsing taps and input files, what
// each event injects frame by frame, and a headless run driven by a file.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "engine/Log.h"
#include "engine/platform/Input.h"
#include "support/Process.h"

using quorvel::app::InputEvent;
using quorvel::app::InputScript;
using testsupport::RunProgram;
using testsupport::TempFolder;

namespace {

// Covers the two text forms of an event: the FRAME:X,Y of the command line through ParseTap, and a
// line of an input file through ParseLine. Both answer with a bool and fill either the event or
// the error.
TEST(InputScript, ParsesTapsAndLinesAndNamesWhatIsWrong) {
    InputEvent e;
    std::string error;
    // Read as frame 120, x 540, y 1700.
    ASSERT_TRUE(InputScript::ParseTap("120:540,1700", e, error)) << error;
    EXPECT_EQ(e.frame, 120);
    EXPECT_FLOAT_EQ(e.from.x, 540);
    EXPECT_FLOAT_EQ(e.from.y, 1700);

    struct Case {
        const char* line;
        // The limits are tried from both sides: 1000000000 is a good frame and 1000000001 is not;
        // x 1080 and y 1920 are still on the canvas, 1081 is off. The largest 64-bit number must
        // get the plain range message too.
        bool ok;
        // Compared for good lines only, so the bad rows leave it at its default.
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
        // Starts with the wrong answer, so the parser has to write false itself for a line that
        // holds an event, or tries to.
        bool skip = true;
        // The error text is shared by the rows; clearing it stops a message from the row before
        // from passing for this one.
        error.clear();
        EXPECT_EQ(InputScript::ParseLine(c.line, e, skip, error), c.ok) << error;
        EXPECT_FALSE(skip);
        if (c.ok) {
            EXPECT_EQ(e.kind, c.kind);
        } else {
            EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        }
    }
    // Blank lines and comments are a success with nothing to add: the result is true and skip
    // tells the caller to leave the event alone. Here skip starts false, again the wrong answer.
    for (const char* blank : {"", "   ", "# a comment", "#"}) {
        bool skip = false;
        EXPECT_TRUE(InputScript::ParseLine(blank, e, skip, error));
        EXPECT_TRUE(skip) << blank;
    }
    // In turn: no colon, a frame that is no number, no y, a y that is no number, one number too
    // many, and a y above the canvas.
    for (const char* bad : {"120", "a:1,2", "1:2", "1:2,x", "1:2,3,4", "1:-5,3"})
        EXPECT_FALSE(InputScript::ParseTap(bad, e, error)) << bad;
    // --tap may be given more than once and adds up, while --input is checked here just as the
    // name it stores.
    auto opts = quorvel::app::ParseArguments({"--tap", "1:2,3", "--tap", "4:5,6", "--input", "f.txt"});
    ASSERT_TRUE(opts.error.empty()) << opts.error;
    EXPECT_EQ(opts.options.taps.size(), 2u);
    EXPECT_EQ(opts.options.inputFile, "f.txt");
    EXPECT_NE(quorvel::app::ParseArguments({"--tap", "oops"}).error.find("FRAME:X,Y"), std::string::npos);
}

// Drives Feed with frame numbers given by hand and compares the input's state after each one with
// a table, one row a frame.
TEST(InputScript, FeedsPressesReleasesAndDragPathsOnTheirFrames) {
    engine::Input& in = engine::Input::Current();
    in.Reset();
    InputScript script;
    // Pressed on frame 2 and released on frame 3, the frame after.
    script.Add({InputEvent::Kind::Tap, 2, {100, 200}, {100, 200}, 0, {}, {}});
    // Falls on the very frame the tap is released, so row 3 expects both at once: one event must
    // not swallow the other.
    script.Add({InputEvent::Kind::BackKey, 3, {}, {}, 0, {}, {}});
    // Four frames for 400 units is 100 a frame: pressed at 0 on frame 5, then 100, 200, 300, and
    // released at 400 on frame 9 (5 + 4).
    script.Add({InputEvent::Kind::Drag, 5, {0, 100}, {400, 100}, 4, {}, {}});
    struct Expect {
        bool down, held, up, back;
        // -1 stands for "not checked": nothing happens on those frames, so the position is of no
        // interest.
        float x;
    } frames[] = {
        {false, false, false, false, -1}, {false, false, false, false, -1}, {true, true, false, false, 100},
        {false, false, true, true, 100},  {false, false, false, false, -1}, {true, true, false, false, 0},
        {false, true, false, false, 100}, {false, true, false, false, 200}, {false, true, false, false, 300},
        {false, false, true, false, 400}, {false, false, false, false, -1},
    };
    for (int f = 0; f < static_cast<int>(std::size(frames)); ++f) {
        SCOPED_TRACE(f);
        // Has to come before Feed. It ends the one-frame flags of the frame before; afterwards it
        // would wipe out what was just fed.
        in.BeginFrame();
        script.Feed(in, f);
        const Expect& x = frames[f];
        EXPECT_EQ(in.GetMouseButtonDown(0), x.down);
        EXPECT_EQ(in.GetMouseButton(0), x.held);
        EXPECT_EQ(in.GetMouseButtonUp(0), x.up);
        EXPECT_EQ(in.BackKeyDown(), x.back);
        // The back key went down on frame 3. BackKeyDown would be false by now even if the key
        // were stuck, so the held state is asked for separately.
        if (f == 4) {
            EXPECT_FALSE(in.GetKey(SDLK_ESCAPE)) << "released the frame after";
        }
        if (x.x >= 0) {
            EXPECT_FLOAT_EQ(in.mousePosition().x, x.x);
        }
    }
    in.Reset();
}

// The lines that steer the script rather than the pointer: waits for a scene or a log text, with
// an optional timeout in frames before the kind, and quit. Then whole files, where a wait must
// also fit with the presses around it.
TEST(InputScript, ParsesWaitsAndQuitAndNamesWhatIsWrong) {
    using Kind = InputEvent::Kind;
    struct Case {
        const char* line;
        bool ok;
        Kind kind;
        const char* text;  // the wait's scene or log text; else a fragment of the error
        int frames;        // the wait's timeout
    } cases[] = {
        {"40 wait scene Home_scene_2", true, Kind::WaitScene, "Home_scene_2", InputScript::kDefaultWaitFrames},
        {"40 wait 600 scene Splash", true, Kind::WaitScene, "Splash", 600},
        {"7 wait log Popup shown: popupQuitGame", true, Kind::WaitLog, "Popup shown: popupQuitGame",
         InputScript::kDefaultWaitFrames},
        {"7 wait 90 log   Alert:  two  spaces  kept ", true, Kind::WaitLog, "Alert:  two  spaces  kept", 90},
        {"7 wait log 600", true, Kind::WaitLog, "600", InputScript::kDefaultWaitFrames},
        {"7 wait log # not a comment", true, Kind::WaitLog, "# not a comment", InputScript::kDefaultWaitFrames},
        {"9 quit", true, Kind::Quit, "", 0},
        {"7 wait 600 log", false, {}, "needs the text", 0},
        {"7 wait log   ", false, {}, "needs the text", 0},
        {"7 wait scene", false, {}, "names one scene", 0},
        {"7 wait scene Home Splash", false, {}, "names one scene", 0},
        {"7 wait 0 scene Splash", false, {}, "gives up after 1 to 1000000 frames, not '0'", 0},
        {"7 wait -5 scene Splash", false, {}, "not '-5'", 0},
        {"7 wait 1000001 log x", false, {}, "not '1000001'", 0},
        {"7 wait", false, {}, "a wait is", 0},
        {"7 wait for Home", false, {}, "a wait is", 0},
        {"7 wait 30", false, {}, "a wait is", 0},
        {"x wait scene Home", false, {}, "frame", 0},
        {"9 quit now", false, {}, "expected", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new event for each row, so a text or timeout left by the row before cannot satisfy
        // this one.
        InputEvent e;
        bool skip = true;
        std::string error;
        ASSERT_EQ(InputScript::ParseLine(c.line, e, skip, error), c.ok) << error;
        EXPECT_FALSE(skip);
        if (c.ok) {
            EXPECT_EQ(e.kind, c.kind);
            // The text is trimmed at its ends and kept as it is inside. After "log" everything is
            // text: "600" there is no timeout, and "#" opens no comment.
            EXPECT_EQ(e.text, c.text);
            // A quit has no timeout, so the 0 in its row is only a filler and is not compared.
            if (c.kind != Kind::Quit) {
                EXPECT_EQ(e.frames, c.frames);
            }
        } else {
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
        }
    }

    // A file's events know their line; a bad line is named.
    TempFolder tmp;
    const std::string file = (tmp / "walk.input").string();
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before it is parsed.
    std::ofstream(file) << "# walk\n10 wait scene Splash\n\n12 wait log Splash: ready\n";
    std::vector<InputEvent> events;
    std::string error;
    ASSERT_TRUE(InputScript::ParseFile(file, events, error)) << error;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].where, file + ":2");
    EXPECT_EQ(events[1].where, file + ":4");
    struct Bad {
        const char* text;
        // What follows the file's path in the message, beginning with the line number; the path is
        // put before it when it is checked.
        const char* error;
    } bad[] = {
        {"10 tap 5 5\n11 wait 60 scene\n", ":2: a scene wait names one scene"},
        // A wait may not hold a press down.
        {"10 tap 5 5\n11 wait log x\n",
         ":2: the wait on frame 11 falls inside the press of line 1 (pressed on 10, "
         "released on 11)"},
        {"# back\n10 key escape\n11 wait scene Splash\n", ":3: the wait on frame 11 falls inside the press of line 2"},
        {"20 wait log x\n10 drag 0 0 9 9 10\n", ":1: the wait on frame 20 falls inside the drag of line 2"},
    };
    // A tap pressed on 10 is released on 11, so a wait on 11 would keep the button down for as
    // long as it held. The last row lists the wait first: its drag runs from 10 to 20, and frames
    // decide, not the order of the lines.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        std::ofstream(file) << b.text;
        // ParseFile is handed the same list and text again, so both are emptied before the next
        // file.
        events.clear();
        error.clear();
        EXPECT_FALSE(InputScript::ParseFile(file, events, error));
        EXPECT_NE(error.find(file + b.error), std::string::npos) << error;
    }
    // On the press's own frame, or once it is released, a wait is fine.
    std::ofstream(file) << "10 wait log x\n10 tap 5 5\n12 wait log y\n20 drag 0 0 9 9 10\n31 wait log z\n";
    events.clear();
    // The nearest frames that are allowed: 10 is the press's own, 12 follows the release on 11,
    // and 31 follows the end of the drag on 30 (20 + 10).
    EXPECT_TRUE(InputScript::ParseFile(file, events, error)) << error;
}

// Builds an event without the parser, so the clock tests depend on the fields alone.
InputEvent Event(InputEvent::Kind kind, int64_t frame, std::string text = {}, int frames = 0) {
    InputEvent e;
    e.kind = kind;
    e.frame = frame;
    // Every kind gets the same point; the waits and the quit have no use for it, and a tap starts
    // and ends there.
    e.from = e.to = {100, 200};
    e.text = std::move(text);
    // 0 means "the default timeout", so a test that does not care about giving up can leave it
    // out.
    e.frames = frames ? frames : InputScript::kDefaultWaitFrames;
    // The frame doubles as the line number: an event on frame 1 says it comes from walk.input:1.
    e.where = "walk.input:" + std::to_string(frame);
    return e;
}

// Compares two clocks: the real frames of the loop and the script's own, which stands still while
// a wait holds. Events are due by the script's clock, so whatever follows a wait moves back with
// it.
TEST(InputScript, AWaitHoldsTheScriptsClockUntilItsStateHolds) {
    using Kind = InputEvent::Kind;
    using Step = InputScript::Step;
    engine::LogCapture log;
    engine::Input& in = engine::Input::Current();
    in.Reset();
    InputScript script;
    // Listed out of frame order on purpose: the clock goes by the frames.
    script.Add(Event(Kind::Quit, 8));
    script.Add(Event(Kind::Tap, 2));
    script.Add(Event(Kind::WaitScene, 3, "Hub"));
    script.Add(Event(Kind::Tap, 3));
    script.Add(Event(Kind::WaitLog, 5, "game is ready"));
    script.Add(Event(Kind::Tap, 6));
    std::string scene = "Title";
    // The script asks this function whether a named scene is there. It captures the variable by
    // reference, so the change made in the loop is seen at the next Advance.
    script.Start([&scene](const std::string& name) { return name == scene; });

    struct Frame {
        Step step;
        int64_t clock;
        bool pressed;
    };
    std::vector<Frame> got;
    // 40 is only a cap against a script that does not end; the quit leaves the loop at 15.
    for (int real = 0; real < 40; ++real) {
        // The hub comes on the sixth frame. Its line comes once while the
        // clock still waits for the hub (too early for the log wait, which
        // counts from the wait before it) and again on frame 12.
        if (real == 4 || real == 12) engine::Log::Info("the game is ready now");
        // Changed before Advance, so the wait ends on this same frame and the tap that shares its
        // frame number is pressed at once.
        if (real == 6) scene = "Hub";
        // Advance goes first because it settles where the clock stands; Feed, called without a
        // frame, then uses that clock.
        const Step step = script.Advance();
        in.BeginFrame();
        script.Feed(in);
        got.push_back({step, script.frame(), in.GetMouseButtonDown(0)});
        if (step == Step::Quit) break;
        // True one frame ahead of the quit: on real frame 14 the clock is at 7 and the next step
        // is 8. The quit frame itself has left the loop before this check.
        EXPECT_EQ(script.EndsAfterThisFrame(), real == 14) << real;
    }
    // One row for each real frame. The clock stands at 3 on rows 3 to 5 and at 5 on rows 8 to 11;
    // on rows 6 and 12 it runs with the same number once more, which is when events of that frame
    // come through.
    const Frame want[] = {
        {Step::Run, 0, false},  {Step::Run, 1, false},  {Step::Run, 2, true},   {Step::Hold, 3, false},
        {Step::Hold, 3, false}, {Step::Hold, 3, false}, {Step::Run, 3, true},   {Step::Run, 4, false},
        {Step::Hold, 5, false}, {Step::Hold, 5, false}, {Step::Hold, 5, false}, {Step::Hold, 5, false},
        {Step::Run, 5, false},  {Step::Run, 6, true},   {Step::Run, 7, false},  {Step::Quit, 8, false},
    };
    // Stops the test if the lengths differ, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].step, want[i].step);
        EXPECT_EQ(got[i].clock, want[i].clock);
        EXPECT_EQ(got[i].pressed, want[i].pressed);
    }
    EXPECT_TRUE(script.failure().empty());
    in.Reset();
}

// A timeout has to be used up twice over, in frames and in the time those frames stand for, so
// neither a very fast nor a very slow run cuts a wait short.
TEST(InputScript, AWaitGivesUpAfterItsFramesAndAsMuchTimeAndFeedsNothingMore) {
    using Kind = InputEvent::Kind;
    using Step = InputScript::Step;
    // A wait of 3 frames gives up once 3 frames and 50 ms have passed at it.
    struct Case {
        int msPerFrame;
        int heldFrames;  // frames held before it gives up
    } cases[] = {{1000, 3}, {16, 4}, {1, 50}};
    // At 1000 ms a frame, 3 frames are already long enough, so the frames decide. At 16 ms, 3
    // frames make 48 ms, still under 50, so a fourth is held (64 ms). At 1 ms it takes 50 frames.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msPerFrame);
        engine::LogCapture log;
        engine::Input& in = engine::Input::Current();
        in.Reset();
        InputScript script;
        script.Add(Event(Kind::WaitLog, 1, "never written", 3));
        script.Add(Event(Kind::Tap, 2));
        // A clock moved by hand, starting at zero, so the test needs no sleeping and gives the
        // same counts on any machine.
        std::chrono::steady_clock::time_point now;
        // The scene question does not matter here, as the wait is for a log line. The second
        // function replaces the real clock.
        script.Start([](const std::string&) { return true; }, [&now] { return now; });
        // The first step is frame 0; the wait stands on frame 1 and begins to hold at the next
        // Advance.
        ASSERT_EQ(script.Advance(), Step::Run);
        int held = 0;
        Step step = Step::Run;
        // The cap keeps a wait that does not give up from looping forever; the step check below
        // would then fail.
        for (int real = 1; real < 1000; ++real) {
            step = script.Advance();
            if (step != Step::Hold) break;
            ++held;
            // Time moves after the held frame is counted, so the next Advance sees the frames and
            // the time that belong together.
            now += std::chrono::milliseconds(c.msPerFrame);
        }
        EXPECT_EQ(step, Step::GaveUp);
        EXPECT_EQ(held, c.heldFrames);
        const std::string why = "walk.input:1: the wait for a log line with 'never written' gave up after";
        // rfind from position 0 is a "starts with" check. The rest of the message is left open
        // because the loop runs at different speeds.
        EXPECT_EQ(script.failure().rfind(why, 0), 0u) << script.failure();
        EXPECT_TRUE(log.Contains(why));
        // The failure must also be the last thing logged, and as an error, so that whoever reads
        // the log finds it at the end.
        EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
        // Given up for good: nothing more is fed.
        EXPECT_EQ(script.Advance(), Step::GaveUp);
        // The tap on frame 2 would be due next; the clock no longer reaches it.
        in.BeginFrame();
        script.Feed(in);
        EXPECT_FALSE(in.GetMouseButtonDown(0));
        in.Reset();
    }
}

// Runs the real program on a file: a good one must show its effects in the log in order, and a
// bad, missing or unreadable one must stop the run with exit code 2 and say why.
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
        // One step past the start of the match is enough to keep a line from being found twice in
        // the same place. The scene line stands in the list twice and so must be in the log twice.
        at += 1;
    }

    // The first line is good, so the number in the message shows that the faulty line is named and
    // not just the file.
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

// The popup gallery's "Cover" button changes scene behind the cover; the
// gallery shows its alert half a second after it comes back, under the
// cover. The alert's Close button only gets its tap when the script waits for
// the alert and then for the cover to go; without the waits the tap falls on
// the cover.
TEST(InputScriptProgram, AWaitHoldsTheScriptUntilTheSceneAndTheLineAreThere) {
    struct Case {
        // The two scripts tap the same points; they differ in the waits alone, so the outcome can
        // be laid to them.
        const char* script;
        bool closes;
    } cases[] = {
        {"10 tap 320 1185\n"
         "12 wait log Alert: The castle gates are open\n"
         "12 wait scene PopupGallery\n"
         "12 tap 540 1160\n"
         "14 wait log Popup closed: popupAlert\n"
         "15 quit\n",
         true},
        {"10 tap 320 1185\n12 tap 540 1160\n15 quit\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempFolder tmp;
        const std::string file = (tmp / "walk.input").string();
        std::ofstream(file) << c.script;
        // The frame cap is far out of reach, so that the quit line has to be what ends the run.
        auto r = RunProgram("quorvel", {"--headless", "--scene", "PopupGallery", "--frames", "100000", "--input", file,
                                        "--data-dir", tmp / "data"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The first load is the gallery's start, the second its return from behind the cover. A
        // closed alert counts only after that second load; if there was none, the result is false.
        const size_t back = r.err.find("Scene loaded: PopupGallery", r.err.find("Scene loaded: PopupGallery") + 1);
        EXPECT_EQ(back != std::string::npos && r.err.find("Popup closed: popupAlert", back) != std::string::npos,
                  c.closes)
            << r.err;
        // The quit line ends the run long before the cap: at once without
        // waits, after the frames the waits held with them.
        const std::string stopped = "Quorvel stopped after ";
        const size_t at = r.err.find(stopped);
        ASSERT_NE(at, std::string::npos) << r.err;
        // stoi stops at the first character that is no digit, so the words after the number do no
        // harm.
        const int frames = std::stoi(r.err.substr(at + stopped.size()));
        if (c.closes) {
            // The script's clock gets no further than 15; the rest are frames held while the cover
            // and the alert came and went.
            EXPECT_GT(frames, 100);
            EXPECT_LT(frames, 2000);
        } else {
            // With no waits the two clocks agree: frames 0 to 14 are run, which makes 15, and the
            // quit on 15 ends it.
            EXPECT_EQ(frames, 15);
        }
    }
}

// Two ways for a wait to fail a run, told apart by the exit code: 1 when it gave up during the
// run, 2 when the script is refused at the start.
TEST(InputScriptProgram, AWaitThatGivesUpFailsTheRunAndNamesItsLine) {
    TempFolder tmp;
    const std::string file = (tmp / "walk.input").string();
    std::ofstream(file) << "# the gallery never writes this\n5 wait 30 log no such line\n6 tap 320 1015\n";
    auto r = RunProgram("quorvel", {"--headless", "--scene", "PopupGallery", "--frames", "100000", "--input", file,
                                    "--data-dir", tmp / "data"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("[error] " + file + ":2: the wait for a log line with 'no such line' gave up after "),
              std::string::npos)
        << r.err;
    // The timeout is stated in both measures: 30 frames at 60 a second are half a second.
    EXPECT_NE(r.err.find("(its timeout: 30 frames and 0.5 s)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quorvel: the input script stopped the run: " + file + ":2:"), std::string::npos) << r.err;
    // The tap aims at the gallery's "Quit" button, which would have logged this popup if the
    // script had gone on.
    EXPECT_EQ(r.err.find("Popup shown: popupQuitGame"), std::string::npos) << "the tap after it never came";
    EXPECT_EQ(r.err.find("Quorvel stopped after 100000 frames"), std::string::npos) << "the run ends at the wait";

    // A scene wait for a scene there is not is refused before the run.
    std::ofstream(file) << "5 wait scene Hoem\n";
    // Ten frames would be too few for a wait to give up, so the error must come from checking the
    // scene's name beforehand.
    auto bad = RunProgram("quorvel", {"--headless", "--scene", "PopupGallery", "--frames", "10", "--input", file,
                                      "--data-dir", tmp / "data"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find(file + ":1: the wait names the scene 'Hoem', which is not a scene"), std::string::npos)
        << bad.err;
}

}  // namespace

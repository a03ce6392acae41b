#pragma once
// Scripted input for driving the game from the command line, in a window or
// headless: taps, the back key and drags at given frames, in canvas pixels of
// the 1080 x 1920 canvas, and waits for what the game shows.
//
//   --tap FRAME:X,Y       a tap: pressed on FRAME, released on the next
//   --input FILE          one event a line:
//       FRAME tap X Y
//       FRAME key escape
//       FRAME drag X1 Y1 X2 Y2 FRAMES   pressed at (X1, Y1) on FRAME, moved
//                                       evenly to (X2, Y2), released FRAMES later
//       FRAME wait [TIMEOUT] scene NAME the script holds at FRAME until NAME
//                                       is the active scene, loaded, with no
//                                       scene change or cover running
//       FRAME wait [TIMEOUT] log TEXT   ... until a log line containing TEXT
//                                       (the rest of the line, spaces and all)
//                                       has been written since the wait before
//                                       it was met (or since the start)
//       FRAME quit                      the run ends before FRAME (exit status
//                                       as usual; a --screenshot shows the
//                                       frame before it)
//   Blank lines and lines starting with '#' are skipped.
//
// Frames count from 0, the first frame the game runs. The script keeps its
// own clock: it counts the frames the game runs, except those a wait holds
// it at, and every FRAME is read on that clock. A script without waits runs
// exactly on the game's frames. While a wait holds, the game goes on but the
// script feeds nothing, so a file may not put a wait between a press and its
// release (after a tap's or a key's frame, or inside a drag): put it on the
// frame of the press it guards. Waits at one frame are met in file order,
// before that frame's input.
//
// A wait gives up once it has held for TIMEOUT frames (1800 unless given)
// and for as many sixtieths of a second: headless frames run far faster than
// the clock, while the game server and the disk answer in the clock's time.
// Then an error line names the wait and its line, the run ends there, and
// the program exits with status 1.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Input;
}  // namespace engine

namespace quorvel::app {

struct InputEvent {
    enum class Kind { Tap, BackKey, Drag, WaitScene, WaitLog, Quit };
    Kind kind = Kind::Tap;
    int64_t frame = 0;
    engine::Vector2 from;
    engine::Vector2 to;
    int frames = 0;     // drag length; how long a wait holds before it gives up
    std::string text;   // the scene or the log text a wait looks for
    std::string where;  // "FILE:LINE" of an input file's line, for messages
};

class InputScript {
public:
    // Frames a wait holds before it gives up, unless its line says.
    static constexpr int kDefaultWaitFrames = 1800;

    // What the script's clock does on the frame about to run.
    enum class Step {
        Run,     // the frame runs with its scripted input
        Hold,    // a wait holds: the frame runs without scripted input
        Quit,    // a quit line: the run ends before this frame
        GaveUp,  // a wait gave up (see failure()): the run ends
    };
    // True when `name` is the active scene, loaded and uncovered.
    using SceneReady = std::function<bool(const std::string& name)>;
    using Now = std::function<std::chrono::steady_clock::time_point()>;

    InputScript();
    ~InputScript();
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    // "FRAME:X,Y"; false with a message naming the problem.
    static bool ParseTap(const std::string& text, InputEvent& out, std::string& error);
    // One line of an input file; `skip` is set for blank and comment lines.
    static bool ParseLine(const std::string& line, InputEvent& out, bool& skip, std::string& error);
    // A whole file; the error names the line.
    static bool ParseFile(const std::filesystem::path& file, std::vector<InputEvent>& out, std::string& error);

    void Add(const InputEvent& e);
    bool empty() const { return events_.empty(); }
    const std::vector<InputEvent>& events() const { return events_; }
    // Injects what falls on `frame` of the script's clock (after the
    // window's own events).
    void Feed(engine::Input& input, int64_t frame) const;

    // A run: Start once before the first frame (log waits hear lines from
    // here on), Advance before each frame the game runs, and Feed(input)
    // in that frame's input phase. `now` stands in for the steady clock.
    void Start(SceneReady sceneReady, Now now = {});
    Step Advance();
    // Injects the current frame's input; nothing while a wait holds.
    void Feed(engine::Input& input) const;
    // The script's clock: the frame Advance last moved to (-1 before).
    int64_t frame() const { return clock_; }
    // True when the frame running now is the last: a quit line comes next
    // and no wait stands before it.
    bool EndsAfterThisFrame() const;
    // Why the script gave up; empty while it has not.
    const std::string& failure() const { return failure_; }

private:
    struct LogWatch;
    // Points the log watch at the next wait (when it waits for a line).
    void WatchNextWait();
    bool Met(const InputEvent& wait) const;

    std::vector<InputEvent> events_;
    std::vector<size_t> waits_;  // into events_, by frame, then in file order
    int64_t quitAt_ = INT64_MAX;
    SceneReady sceneReady_;
    Now now_;
    std::shared_ptr<LogWatch> watch_;
    int sinkId_ = 0;
    size_t nextWait_ = 0;
    int64_t clock_ = -1;
    bool holding_ = false;
    int heldFrames_ = 0;
    std::chrono::steady_clock::time_point heldSince_;
    std::string failure_;
};

}  // namespace quorvel::app

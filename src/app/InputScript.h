#pragma once
// Scripted input for driving the game from the command line, in a window or
// headless: taps, the back key and drags at given frames, in canvas pixels of
// the 1080 x 1920 canvas.
//
//   --tap FRAME:X,Y       a tap: pressed on FRAME, released on the next
//   --input FILE          one event a line:
//       FRAME tap X Y
//       FRAME key escape
//       FRAME drag X1 Y1 X2 Y2 FRAMES   pressed at (X1, Y1) on FRAME, moved
//                                       evenly to (X2, Y2), released FRAMES later
//   Blank lines and lines starting with '#' are skipped.
//
// Frames count from 0, the first frame the game runs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Input;
}  // namespace engine

namespace quorvel::app {

struct InputEvent {
    enum class Kind { Tap, BackKey, Drag };
    Kind kind = Kind::Tap;
    int64_t frame = 0;
    engine::Vector2 from;
    engine::Vector2 to;
    int frames = 0;  // drag length
};

class InputScript {
public:
    // "FRAME:X,Y"; false with a message naming the problem.
    static bool ParseTap(const std::string& text, InputEvent& out, std::string& error);
    // One line of an input file; `skip` is set for blank and comment lines.
    static bool ParseLine(const std::string& line, InputEvent& out, bool& skip, std::string& error);
    // A whole file; the error names the line.
    static bool ParseFile(const std::filesystem::path& file, std::vector<InputEvent>& out, std::string& error);

    void Add(const InputEvent& e) { events_.push_back(e); }
    bool empty() const { return events_.empty(); }
    // Injects what falls on `frame` (after the window's own events).
    void Feed(engine::Input& input, int64_t frame) const;

private:
    std::vector<InputEvent> events_;
};

}  // namespace quorvel::app

// Scripted input lines (--input files): each line parses into one event on
// the canvas, within the frame and drag ranges, or is refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzQuiet.h"
#include "app/InputScript.h"

using quorvel::app::InputEvent;
using quorvel::app::InputScript;

namespace {

bool OnCanvas(const engine::Vector2& p) { return p.x >= 0 && p.x <= 1080 && p.y >= 0 && p.y <= 1920; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        InputEvent e;
        bool skip = false;
        std::string why;
        if (InputScript::ParseLine(line, e, skip, why) && !skip) {
            if (e.frame < 0 || e.frame > 1'000'000'000) std::abort();
            if (!OnCanvas(e.from) || !OnCanvas(e.to)) std::abort();
            if (e.kind == InputEvent::Kind::Drag && (e.frames < 1 || e.frames > 100000)) std::abort();
        } else if (!skip && why.empty()) {
            std::abort();  // a refusal always says why
        }
        start = end + 1;
    }
    InputEvent tap;
    std::string why;
    if (InputScript::ParseTap(text, tap, why) && (tap.frame < 0 || tap.frame > 1'000'000'000 || !OnCanvas(tap.from)))
        std::abort();
    return 0;
}

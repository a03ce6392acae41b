#include "app/InputScript.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/platform/Input.h"

namespace quorvel::app {
namespace {

constexpr float kCanvasW = 1080, kCanvasH = 1920;
// Long enough for any drag a person would script; keeps a typo from holding
// the pointer down for the rest of the run.
constexpr int kMaxDragFrames = 100000;
// About 190 days of frames at 60 a second: a frame past it is a typo, and the
// sums of a frame and a drag's length stay far from overflowing.
constexpr int64_t kMaxFrame = 1'000'000'000;

template <class T>
bool Number(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool Frame(const std::string& text, int64_t& out, std::string& error) {
    if (!Number(text, out) || out < 0 || out > kMaxFrame) {
        error = "the frame must be a whole number from 0 to " + std::to_string(kMaxFrame) + ", not '" + text + "'";
        return false;
    }
    return true;
}

bool Point(const std::string& xs, const std::string& ys, engine::Vector2& out, std::string& error) {
    float x = 0, y = 0;
    if (!Number(xs, x) || !Number(ys, y) || !(x >= 0 && x <= kCanvasW && y >= 0 && y <= kCanvasH)) {
        error = "the point (" + xs + ", " + ys + ") is not on the 1080 x 1920 canvas";
        return false;
    }
    out = {x, y};
    return true;
}

}  // namespace

bool InputScript::ParseTap(const std::string& text, InputEvent& out, std::string& error) {
    const size_t colon = text.find(':'), comma = text.find(',', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || comma == std::string::npos) {
        error = "--tap needs FRAME:X,Y, not '" + text + "'";
        return false;
    }
    InputEvent e;
    e.kind = InputEvent::Kind::Tap;
    if (!Frame(text.substr(0, colon), e.frame, error) ||
        !Point(text.substr(colon + 1, comma - colon - 1), text.substr(comma + 1), e.from, error)) {
        error = "--tap '" + text + "': " + error;
        return false;
    }
    e.to = e.from;
    out = e;
    return true;
}

bool InputScript::ParseLine(const std::string& line, InputEvent& out, bool& skip, std::string& error) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string t; in >> t;) w.push_back(t);
    skip = w.empty() || w[0][0] == '#';
    if (skip) return true;
    InputEvent e;
    if (w.size() < 2) {
        error = "expected 'FRAME tap X Y', 'FRAME key escape' or 'FRAME drag X1 Y1 X2 Y2 FRAMES'";
        return false;
    }
    if (!Frame(w[0], e.frame, error)) return false;
    const std::string& verb = w[1];
    if (verb == "tap" && w.size() == 4) {
        e.kind = InputEvent::Kind::Tap;
        if (!Point(w[2], w[3], e.from, error)) return false;
        e.to = e.from;
    } else if (verb == "key" && w.size() == 3) {
        if (w[2] != "escape") {
            error = "the only key is 'escape', not '" + w[2] + "'";
            return false;
        }
        e.kind = InputEvent::Kind::BackKey;
    } else if (verb == "drag" && w.size() == 7) {
        e.kind = InputEvent::Kind::Drag;
        if (!Point(w[2], w[3], e.from, error) || !Point(w[4], w[5], e.to, error)) return false;
        if (!Number(w[6], e.frames) || e.frames < 1 || e.frames > kMaxDragFrames) {
            error = "a drag lasts 1 to " + std::to_string(kMaxDragFrames) + " frames, not '" + w[6] + "'";
            return false;
        }
    } else {
        error = "expected 'FRAME tap X Y', 'FRAME key escape' or 'FRAME drag X1 Y1 X2 Y2 FRAMES'";
        return false;
    }
    out = e;
    return true;
}

bool InputScript::ParseFile(const std::filesystem::path& file, std::vector<InputEvent>& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        error = "the input file '" + file.string() + "' is not a file";
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the input file '" + file.string() + "'";
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        InputEvent e;
        bool skip = false;
        std::string why;
        if (!ParseLine(line, e, skip, why)) {
            error = file.string() + ":" + std::to_string(n) + ": " + why;
            return false;
        }
        if (!skip) out.push_back(e);
    }
    return true;
}

void InputScript::Feed(engine::Input& input, int64_t frame) const {
    for (const InputEvent& e : events_) {
        switch (e.kind) {
            case InputEvent::Kind::Tap:
                if (frame == e.frame) {
                    input.InjectMouseMove(e.from);
                    input.InjectMouse(0, true, e.from);
                } else if (frame == e.frame + 1) {
                    input.InjectMouse(0, false, e.from);
                }
                break;
            case InputEvent::Kind::BackKey:
                if (frame == e.frame)
                    input.InjectKey(SDLK_ESCAPE, true);
                else if (frame == e.frame + 1)
                    input.InjectKey(SDLK_ESCAPE, false);
                break;
            case InputEvent::Kind::Drag:
                if (frame == e.frame) {
                    input.InjectMouseMove(e.from);
                    input.InjectMouse(0, true, e.from);
                } else if (frame > e.frame && frame <= e.frame + e.frames) {
                    const float f = static_cast<float>(frame - e.frame) / static_cast<float>(e.frames);
                    const engine::Vector2 at = e.from + (e.to - e.from) * f;
                    input.InjectMouseMove(at);
                    if (frame == e.frame + e.frames) input.InjectMouse(0, false, at);
                }
                break;
        }
    }
}

}  // namespace quorvel::app

/*
 * Turns command-line taps and script files into timed input events and plays them into the
 * engine's input. The parsers produce events, Add collects them, and Start picks out the waits and
 * resets the clock. After that Advance has to run once a frame before Feed, because it moves the
 * clock that Feed reads. The clock counts the script's own frames: it stands still while a wait
 * holds, so everything after the wait shifts by the time it took. The log sink meets the script
 * only through the LogWatch, under its mutex.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <utility>

#include "engine/Log.h"
#include "engine/platform/Input.h"

namespace quorvel::app {
namespace {

// Point accepts both edges, from 0 to the full size. Its message spells the size out in text, so
// the two must be changed together.
constexpr float kCanvasW = 1080, kCanvasH = 1920;
// Long enough for any drag a person would script; keeps a typo from holding
// the pointer down for the rest of the run.
constexpr int kMaxDragFrames = 100000;
// About 190 days of frames at 60 a second: a frame past it is a typo, and the
// sums of a frame and a drag's length stay far from overflowing.
constexpr int64_t kMaxFrame = 1'000'000'000;
// About four and a half hours at 60 frames a second.
constexpr int kMaxWaitFrames = 1'000'000;
// Turns a wait's timeout into seconds for Advance: 300 frames stand for at least 5 seconds.
constexpr int kFramesPerSecond = 60;

// Given for a line that is too short, for an unknown verb, and for several known verbs with the
// wrong number of words.
const char* const kExpected =
    "expected 'FRAME tap X Y', 'FRAME key escape', 'FRAME drag X1 Y1 X2 Y2 FRAMES', "
    "'FRAME wait [TIMEOUT] scene NAME', 'FRAME wait [TIMEOUT] log TEXT' or 'FRAME quit'";

struct Word {
    std::string text;
    size_t end;  // just past the word in the line
};

// Splits at runs of blanks and keeps where each word ends, which a log wait needs to cut its text
// from the raw line. In "5 tap" the ends are 1 and 5; the last word meets no blank, and min turns
// npos into the line's length. A carriage return counts as a blank, so files with either line
// ending read alike.
std::vector<Word> Words(const std::string& line) {
    std::vector<Word> out;
    const char* space = " \t\r\n\v\f";
    for (size_t at = line.find_first_not_of(space); at != std::string::npos; at = line.find_first_not_of(space, at)) {
        const size_t end = std::min(line.find_first_of(space, at), line.size());
        out.push_back({line.substr(at, end - at), end});
        at = end;
    }
    return out;
}

// 0.5, 30, 1.25: the fewest decimals that say it.
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    // "%.2f" puts a point in the text, so stripping zeros stops there at the latest: "30.00"
    // becomes "30." and then "30", while the zero before the point is kept.
    std::string out = text;
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

// Blanks inside the text are kept; a text of nothing but blanks gives an empty string.
std::string Trimmed(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The whole text must be the number, so "12a" and " 12" are refused. from_chars may have stored
// the leading 12 before the refusal, so out is to be used only when the answer is true.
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
    // The range test is written as "not inside" because from_chars also reads "nan" as a float,
    // and a nan fails every comparison; testing for "outside" would let it through.
    if (!Number(xs, x) || !Number(ys, y) || !(x >= 0 && x <= kCanvasW && y >= 0 && y <= kCanvasH)) {
        error = "the point (" + xs + ", " + ys + ") is not on the 1080 x 1920 canvas";
        return false;
    }
    out = {x, y};
    return true;
}

}  // namespace

bool InputScript::ParseTap(const std::string& text, InputEvent& out, std::string& error) {
    // The comma is looked for from the colon onwards, so "30:540,960" splits into 30, 540 and 960.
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

// Three results: false with error set, true with skip set for a blank or comment line, or true
// with out filled. out is written only at the end, so a failed or skipped line leaves it
// untouched.
bool InputScript::ParseLine(const std::string& line, InputEvent& out, bool& skip, std::string& error) {
    const std::vector<Word> words = Words(line);
    std::vector<std::string> w;
    for (const Word& word : words) w.push_back(word.text);
    // The empty test must come first, as w[0] needs a word; a word from Words has at least one
    // character. Only a '#' that begins the line's first word makes a comment.
    skip = w.empty() || w[0][0] == '#';
    if (skip) return true;
    InputEvent e;
    if (w.size() < 2) {
        error = kExpected;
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
        // At least one frame, because Feed divides by the length and releases the pointer that
        // many frames after the press.
        if (!Number(w[6], e.frames) || e.frames < 1 || e.frames > kMaxDragFrames) {
            error = "a drag lasts 1 to " + std::to_string(kMaxDragFrames) + " frames, not '" + w[6] + "'";
            return false;
        }
    } else if (verb == "wait") {
        // An optional timeout, then what to wait for.
        size_t what = 2;
        e.frames = kDefaultWaitFrames;
        // A number here is the timeout; any other word leaves the default and is read as the kind
        // of wait. In "90 wait 300 log Ready" the 300 moves what on to 3, where "log" stands.
        if (w.size() > what && Number(w[what], e.frames)) {
            if (e.frames < 1 || e.frames > kMaxWaitFrames) {
                error =
                    "a wait gives up after 1 to " + std::to_string(kMaxWaitFrames) + " frames, not '" + w[what] + "'";
                return false;
            }
            ++what;
        }
        // A missing word becomes an empty string, which matches neither kind and ends in the last
        // error below.
        const std::string kind = w.size() > what ? w[what] : std::string();
        if (kind == "scene") {
            if (w.size() != what + 2) {
                error = "a scene wait names one scene: 'FRAME wait [TIMEOUT] scene NAME'";
                return false;
            }
            e.kind = InputEvent::Kind::WaitScene;
            e.text = w[what + 1];
        } else if (kind == "log") {
            e.kind = InputEvent::Kind::WaitLog;
            // Cut from the raw line and not put together from the words, so runs of spaces inside
            // the text survive; the sink looks for it exactly as written.
            e.text = Trimmed(line.substr(words[what].end));
            if (e.text.empty()) {
                error = "a log wait needs the text to wait for: 'FRAME wait [TIMEOUT] log TEXT'";
                return false;
            }
        } else {
            error = "a wait is 'FRAME wait [TIMEOUT] scene NAME' or 'FRAME wait [TIMEOUT] log TEXT'";
            return false;
        }
    } else if (verb == "quit" && w.size() == 2) {
        e.kind = InputEvent::Kind::Quit;
    } else {
        error = kExpected;
        return false;
    }
    out = e;
    return true;
}

// Adds to out without clearing it. After a failure the events of earlier lines are still there, so
// the caller should use out only when the answer is true.
bool InputScript::ParseFile(const std::filesystem::path& file, std::vector<InputEvent>& out, std::string& error) {
    std::error_code ec;
    // Catches a folder, which some systems let a stream open. A missing file passes this test and
    // gets the "cannot read" message below.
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
        if (skip) continue;
        // The message further down takes the line number back out of this text, after the last
        // colon.
        e.where = file.string() + ":" + std::to_string(n);
        out.push_back(e);
    }
    // A wait holds all scripted input: one between a press and its release
    // would hold the press down (a tap would not be a tap).
    for (const InputEvent& wait : out) {
        if (wait.kind != InputEvent::Kind::WaitScene && wait.kind != InputEvent::Kind::WaitLog) continue;
        for (const InputEvent& press : out) {
            // A tap and a key are released one frame after the press, a drag on its last frame;
            // this must match what Feed does.
            int64_t released = press.frame + 1;
            if (press.kind == InputEvent::Kind::Drag)
                released = press.frame + press.frames;
            else if (press.kind != InputEvent::Kind::Tap && press.kind != InputEvent::Kind::BackKey)
                continue;
            // A wait holds before its frame is fed, so on the press frame it only delays the
            // press, but on the release frame it would delay the release. A drag on 60 lasting 30
            // frames is released on 90: waits on 61 to 90 are refused, 60 and 91 are fine.
            if (wait.frame > press.frame && wait.frame <= released) {
                error = wait.where + ": the wait on frame " + std::to_string(wait.frame) + " falls inside the " +
                        (press.kind == InputEvent::Kind::Drag ? "drag" : "press") + " of line " +
                        press.where.substr(press.where.rfind(':') + 1) + " (pressed on " + std::to_string(press.frame) +
                        ", released on " + std::to_string(released) +
                        "): put it on the frame of the press or after the release";
                return false;
            }
        }
    }
    return true;
}

// Keeps no state of its own: each event is compared with the given frame. Frames must therefore
// come one by one, since skipping the release frame would leave the pointer down. Events on the
// same frame go in the order they were added.
void InputScript::Feed(engine::Input& input, int64_t frame) const {
    for (const InputEvent& e : events_) {
        switch (e.kind) {
            case InputEvent::Kind::WaitScene:
            case InputEvent::Kind::WaitLog:
            case InputEvent::Kind::Quit: break;
            case InputEvent::Kind::Tap:
                if (frame == e.frame) {
                    // The pointer moves first, so it is already on the spot when the button goes
                    // down.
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
                    // The share of the way covered, from 1/frames up to 1. A drag from x 100 to
                    // 300 in 4 frames passes 150, 200 and 250 and is released at 300, after the
                    // move to that point.
                    const float f = static_cast<float>(frame - e.frame) / static_cast<float>(e.frames);
                    const engine::Vector2 at = e.from + (e.to - e.from) * f;
                    input.InjectMouseMove(at);
                    if (frame == e.frame + e.frames) input.InjectMouse(0, false, at);
                }
                break;
        }
    }
}

// What the log sink shares with the script: the sink may run on any thread,
// and a line written as the run ends may still reach it.
struct InputScript::LogWatch {
    // Guards both fields below, which the sink reads and writes from whatever thread logs.
    std::mutex mutex;
    std::string text;  // the log wait watched for; empty for none
    bool seen = false;
};

InputScript::InputScript() : watch_(std::make_shared<LogWatch>()) {}

InputScript::~InputScript() {
    // Zero stands for no sink, which is the case when Start found no waits.
    if (sinkId_) engine::Log::RemoveSink(sinkId_);
}

// Events belong in before Start, which builds the list of waits from them. Of several quits the
// earliest counts.
void InputScript::Add(const InputEvent& e) {
    events_.push_back(e);
    if (e.kind == InputEvent::Kind::Quit) quitAt_ = std::min(quitAt_, e.frame);
}

void InputScript::Start(SceneReady sceneReady, Now now) {
    sceneReady_ = std::move(sceneReady);
    // Without a clock of the caller's, the steady one is used, which does not jump when the system
    // time is changed.
    now_ = now ? std::move(now) : Now([] { return std::chrono::steady_clock::now(); });
    waits_.clear();
    for (size_t i = 0; i < events_.size(); ++i)
        if (events_[i].kind == InputEvent::Kind::WaitScene || events_[i].kind == InputEvent::Kind::WaitLog)
            waits_.push_back(i);
    // waits_ holds indexes into events_. The stable sort keeps waits on the same frame in the
    // order they were added, and they are then met one after another.
    std::stable_sort(waits_.begin(), waits_.end(),
                     [this](size_t a, size_t b) { return events_[a].frame < events_[b].frame; });
    nextWait_ = 0;
    // The first Advance raises it to 0, so events on frame 0 are played too.
    clock_ = -1;
    holding_ = false;
    failure_.clear();
    if (!sinkId_ && !waits_.empty())
        sinkId_ = engine::Log::AddSink([watch = watch_](engine::LogLevel, const std::string& line) {
            std::lock_guard lock(watch->mutex);
            if (!watch->text.empty() && line.find(watch->text) != std::string::npos) watch->seen = true;
        });
    WatchNextWait();
}

// Arms the sink for the next wait only, as soon as the one before it is met. A line logged ahead
// of the wait's own frame therefore counts, but one line cannot serve two waits: two for the same
// text need two lines.
void InputScript::WatchNextWait() {
    std::lock_guard lock(watch_->mutex);
    watch_->seen = false;
    watch_->text.clear();
    if (nextWait_ < waits_.size() && events_[waits_[nextWait_]].kind == InputEvent::Kind::WaitLog)
        watch_->text = events_[waits_[nextWait_]].text;
}

bool InputScript::Met(const InputEvent& wait) const {
    // Without a sceneReady callback a scene wait is not met and runs into its timeout.
    if (wait.kind == InputEvent::Kind::WaitScene) return sceneReady_ && sceneReady_(wait.text);
    std::lock_guard lock(watch_->mutex);
    return watch_->seen;
}

// Moves the clock, then works through the waits that are due. Once a wait has given up, each later
// call gives the same answer.
InputScript::Step InputScript::Advance() {
    if (!failure_.empty()) return Step::GaveUp;
    // While a wait holds, the clock stays on that wait's frame; its events are fed once, on the
    // frame when the wait is met.
    if (!holding_) ++clock_;
    // Several waits can be due on one frame, and those already met are passed in a single call.
    while (nextWait_ < waits_.size()) {
        const InputEvent& wait = events_[waits_[nextWait_]];
        if (wait.frame > clock_) break;
        if (!holding_) {
            holding_ = true;
            heldFrames_ = 0;
            heldSince_ = now_();
        }
        if (Met(wait)) {
            holding_ = false;
            ++nextWait_;
            WatchNextWait();
            continue;
        }
        const auto least = std::chrono::duration<double>(static_cast<double>(wait.frames) / kFramesPerSecond);
        // Both limits must be used up: a run without a frame cap could spend 600 frames in well
        // under a second, and a slow one could spend 10 seconds in a few frames.
        if (heldFrames_ >= wait.frames && now_() - heldSince_ >= least) {
            failure_ = (wait.where.empty() ? std::string() : wait.where + ": ") + "the wait for " +
                       (wait.kind == InputEvent::Kind::WaitScene ? "the scene '" : "a log line with '") + wait.text +
                       "' gave up after " + std::to_string(heldFrames_) +
                       " frames (its timeout: " + std::to_string(wait.frames) + " frames and " +
                       Seconds(least.count()) + " s)";
            // The mutex is not held here, which matters because logging may call the sink, and the
            // sink takes it.
            engine::Log::Error(failure_);
            return Step::GaveUp;
        }
        ++heldFrames_;
        return Step::Hold;
    }
    // Reached only when no wait is due, so a wait on the quit's frame or before it is settled
    // first.
    return clock_ >= quitAt_ ? Step::Quit : Step::Run;
}

void InputScript::Feed(engine::Input& input) const {
    // Nothing goes in before the first Advance, during a hold or after giving up; feeding during a
    // hold would repeat the same frame's presses.
    if (!holding_ && failure_.empty() && clock_ >= 0) Feed(input, clock_);
}

bool InputScript::EndsAfterThisFrame() const {
    // Looks one frame ahead: with a quit on 120 this is true from clock 119, unless a wait due by
    // 120 could still hold the script.
    if (holding_ || clock_ < 0 || clock_ + 1 < quitAt_) return false;
    return nextWait_ >= waits_.size() || events_[waits_[nextWait_]].frame > clock_ + 1;
}

}  // namespace quorvel::app

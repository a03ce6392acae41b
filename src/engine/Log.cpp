/*
 * Passes each log line to stderr and to registered sinks, with one mutex guarding the shared
 * settings and sink table. Write copies the sinks under that lock and calls them after releasing
 * it, so a sink may itself log or change the sinks without deadlock. The minimum level filters the
 * console only; sinks receive lines of every level. LogCapture is built on this: it registers a
 * sink for its lifetime and stores the lines under its own mutex.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel minimum = LogLevel::Info;
    int consoleOff = 0;  // counts captures that silence the console, plus an explicit off
    // Separate from the counter, so the end of a capture does not undo an explicit
    // SetConsoleEnabled(false).
    bool consoleDisabled = false;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may run at exit
    return *state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// Matches exactly the names LogLevelName gives, case included; `level` is left alone when nothing
// matches.
bool ParseLogLevel(std::string_view name, LogLevel& level) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (name == LogLevelName(l)) {
            level = l;
            return true;
        }
    }
    return false;
}

void Log::Debug(std::string_view line) { Write(LogLevel::Debug, line); }
void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
    LogState& st = State();
    std::vector<Sink> sinks;
    bool console;
    {
        std::lock_guard lock(st.mutex);
        sinks.reserve(st.sinks.size());
        for (auto& [id, s] : st.sinks) sinks.push_back(s);
        console = !st.consoleDisabled && st.consoleOff == 0 && static_cast<int>(level) >= static_cast<int>(st.minimum);
        // With no one to receive the line, the text is not even copied.
        if (!console && sinks.empty()) return;
    }
    // A string_view need not end in a null character, which the %s below requires.
    std::string text(line);
    if (console) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), text.c_str());
    }
    for (auto& s : sinks) s(level, text);
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

LogLevel Log::MinimumLevel() {
    std::lock_guard lock(State().mutex);
    return State().minimum;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleDisabled = !enabled;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids count up from 1 and are not handed out again, so a late RemoveSink cannot hit a newer
    // sink.
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

LogCapture::LogCapture(bool silenceConsole) : silenced_(silenceConsole) {
    // The sink keeps `this`, so the capture must stay at its address until the destructor
    // unregisters it.
    sinkId_ = Log::AddSink([this](LogLevel level, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, text});
    });
    if (silenced_) {
        std::lock_guard lock(State().mutex);
        // Counted so captures can overlap: with two silencing ones, the console returns only after
        // both have ended.
        ++State().consoleOff;
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
    if (silenced_) {
        std::lock_guard lock(State().mutex);
        --State().consoleOff;
    }
}

// Returns a copy, which the caller can read while other threads go on logging.
std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

// Compares whole lines, unlike Contains; Count takes the lock.
bool LogCapture::Has(std::string_view text) const { return Count(text) > 0; }

// An empty fragment matches as soon as one line has been captured.
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& l : lines_)
        if (l.text == text) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine

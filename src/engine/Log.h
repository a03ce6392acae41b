#pragma once
// Plain-line logging with four levels and swappable sinks.
//
// Debug is for step-by-step traces, info for progress and answers, warning
// for something off that the game gets over, error only for failures.
// Every line goes to each installed sink, whatever its level. The console
// (stderr) shows the lines at or above the minimum level, info by default;
// tests install a LogCapture to read back exact lines.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);
// "debug", "info", "warning" or "error"; false for anything else.
bool ParseLogLevel(std::string_view name, LogLevel& level);

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Debug(std::string_view line);
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // The console drops lines below this level (info by default).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Turns the stderr sink on or off (headless runs keep it on).
    static void SetConsoleEnabled(bool enabled);

    // Adds a sink; the returned id removes it again.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line while it lives. Thread safe.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts() const;
    // True when some captured line equals `text` exactly.
    bool Has(std::string_view text) const;
    // True when some captured line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sinkId_ = 0;
    bool silenced_ = false;
};

}  // namespace engine

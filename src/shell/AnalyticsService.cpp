/*
 * Turns each event into a JSON line and appends it to a file in the data folder. LogEvent takes
 * the time, has EventLine build the text and writes it. The shared instance holds the optional
 * clock and the flag that limits warnings to one.
 */
#include "shell/AnalyticsService.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace quorvel::shell {

AnalyticsService& AnalyticsService::Shared() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::SetClock(std::function<engine::DateTime()> clock) { clock_ = std::move(clock); }

std::filesystem::path AnalyticsService::FilePath() {
    const std::filesystem::path folder = engine::DataFolder::Path();
    // An empty folder stays an empty path, which LogEvent treats as a failed write; joining would
    // give a bare file name in the working directory.
    return folder.empty() ? folder : folder / kFileName;
}

std::string AnalyticsService::EventLine(const std::string& name, const Parameters& parameters, engine::DateTime utc) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["name"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the last value.
    for (const auto& [key, value] : parameters) params[key] = value;
    line["parameters"] = std::move(params);
    char millis[16];
    // A fraction of 1,234,567 gives 123 and is written as ".123Z"; smaller values are padded to
    // three digits.
    std::snprintf(millis, sizeof millis, ".%03dZ", utc.Fraction() / 10'000);
    line["time"] = utc.Format("yyyy-MM-dd") + "T" + utc.Format("HH:mm:ss") + millis;
    // Texts that are not valid UTF-8 are written with U+FFFD in their place.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsService::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsService::LogEvent(const std::string& name, const Parameters& parameters) {
    const engine::DateTime now = clock_ ? clock_() : engine::WallClock::UtcNow();
    const std::string line = EventLine(name, parameters, now);
    const std::filesystem::path path = FilePath();
    bool ok = !path.empty();
    if (ok) {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << line << '\n';
        // Closed before the check, so that an error while flushing also counts as a failure.
        out.close();
        ok = static_cast<bool>(out);
    }
    if (!ok && !warned_) {
        warned_ = true;
        engine::Log::Warning("Analytics: cannot write " + (path.empty() ? std::string(kFileName) : path.string()));
    }
}

}  // namespace quorvel::shell

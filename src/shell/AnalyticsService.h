#pragma once
// The analytics stand-in: every event is appended as one JSON line to
// "analytics.jsonl" in the data folder:
//   {"name":"alert_no_gem","parameters":{"numb":"3"},"time":"2026-12-27T15:30:00.000Z"}
// Parameters keep their order; the time is UTC with milliseconds. A file that
// cannot be written logs one warning and the events are dropped.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/DateTime.h"

namespace quorvel::shell {

class AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static AnalyticsService& Shared();

    // The service's readiness check: no dependencies to fix on the desktop.
    bool DependenciesAvailable() const { return true; }

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const Parameters& parameters);

    // The line an event is written as.
    static std::string EventLine(const std::string& name, const Parameters& parameters, engine::DateTime utc);
    // The file the events go to (data folder + kFileName).
    static std::filesystem::path FilePath();

    // Tests: a fixed clock instead of the system's UTC time (nullptr resets).
    void SetClock(std::function<engine::DateTime()> clock);

private:
    std::function<engine::DateTime()> clock_;
    bool warned_ = false;
};

}  // namespace quorvel::shell

/*
 * Answers typed lookups from one JSON object held in memory. Reload replaces that object from
 * disk, and Fetch runs Reload after a delay and then raises FetchCompleted, so listeners already
 * read the new values through the getters. While the object is empty, each getter returns its
 * caller's fallback.
 */
#include "online/RemoteSettingsService.h"

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace quorvel::online {

RemoteSettingsService& RemoteSettingsService::Shared() {
    static RemoteSettingsService service;
    return service;
}

bool RemoteSettingsService::ParseMode(const std::string& text, Mode& out) {
    if (text == "never") {
        out = Mode::Never;
        return true;
    }
    if (text == "answer") {
        out = Mode::Answer;
        return true;
    }
    return false;
}

bool RemoteSettingsService::Reload() {
    // Emptied before the file is opened, so a failed reload leaves nothing of an earlier one
    // behind.
    values_ = nlohmann::json::object();
    const auto path = engine::DataFolder::Path() / kFileName;
    std::ifstream in(path);
    if (!in) {
        engine::Log::Info(std::string("Remote settings: no ") + kFileName +
                          " in the data folder; the cached values stand");
        return false;
    }
    // The false argument turns parse exceptions off: malformed text comes back as a discarded
    // value, which the next test catches.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warning(std::string("Remote settings: ") + kFileName +
                             " is not a JSON object; the cached values stand");
        return false;
    }
    values_ = std::move(parsed);
    return true;
}

void RemoteSettingsService::Fetch(engine::Component* owner) {
    if (!owner) return;
    if (mode == Mode::Never) {
        engine::Log::Info("Remote settings: the service does not answer (never)");
        return;
    }
    // The service is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first wait.
    owner->StartCoroutine([](RemoteSettingsService* self) -> engine::Routine {
        co_await engine::WaitRealtime(kAnswerDelaySeconds);
        if (!self->Reload()) co_return;
        ++self->answered_;
        self->FetchCompleted.Emit(true, true, 200);
    }(this));
}

int RemoteSettingsService::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    // The range is tested on the double because casting a value outside int is undefined. A stored
    // 2.9 gives 2; 3000000000 gives the fallback.
    if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(v);
}

float RemoteSettingsService::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    // A number written as text, such as "1.5", is not converted and gives the fallback.
    if (it == values_.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    return std::isfinite(v) ? static_cast<float>(v) : fallback;
}

std::string RemoteSettingsService::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

}  // namespace quorvel::online

#pragma once
// The remote-settings service of this build: a local stand-in that reads
// `remote_settings.json` from the data folder (an object of key -> number or
// text) and reports its completion a short real-time moment after a fetch,
// on the main thread. A fetch with no file (or a file that is not a JSON
// object) is a service that has nothing to say: it never completes, so the
// values cached in the preferences stand. The mode `Never` holds every fetch
// forever in the same way.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace quorvel::online {

class RemoteSettingsService {
public:
    enum class Mode { Answer, Never };
    static constexpr const char* kFileName = "remote_settings.json";
    static constexpr float kAnswerDelaySeconds = 0.4f;

    static RemoteSettingsService& Shared();

    // Raised once per answered fetch: (updated from the server, settings changed, response code).
    engine::Signal<bool, bool, int> FetchCompleted;

    Mode mode = Mode::Answer;
    // Parses "never" / "answer"; false for anything else.
    static bool ParseMode(const std::string& text, Mode& out);

    // Starts a fetch on `owner` (its routine carries the delay).
    void Fetch(engine::Component* owner);
    // Reads the file now (the fetch does this when it answers); false, with
    // the values emptied, when there is no file or it is not a JSON object.
    bool Reload();

    int GetInt(const std::string& key, int fallback) const;
    float GetFloat(const std::string& key, float fallback) const;
    std::string GetString(const std::string& key, const std::string& fallback) const;

    int answeredFetches() const { return answered_; }

private:
    nlohmann::json values_ = nlohmann::json::object();
    int answered_ = 0;
};

}  // namespace quorvel::online

/*
 * Sends a POST to the game server and reduces whatever comes back to one KvrResponse.
 * SendServerCallback connects the handler, builds the request and gives the HTTP service a
 * callback that owns the client; that callback runs MakeResponse and emits the result. The token
 * and the expiry flag are static, so all client objects share them.
 */
#include "online/KvrHttpClient.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/http/HttpService.h"
#include "online/SaveGameConfig.h"

namespace quorvel::online {

std::string KvrHttpClient::JWT_KEY;
bool KvrHttpClient::SessionExpired = false;

// The constructor is private, which rules out make_shared, and shared_from_this needs an owning
// shared_ptr to exist before the first send.
std::shared_ptr<KvrHttpClient> KvrHttpClient::Create() { return std::shared_ptr<KvrHttpClient>(new KvrHttpClient()); }

// ordered_json keeps insertion order; a repeated key keeps its first position and takes the last
// value. Bytes that are not valid UTF-8 become replacement characters, where the default handler
// would throw.
std::string KvrHttpClient::WriteBody(const KvrParams& data) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : data) j[key] = value;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string KvrHttpClient::Shorten(std::string_view text) {
    constexpr size_t kKeep = 160;
    if (text.size() <= kKeep) return std::string(text);
    // text[cut] is the first byte dropped. With a three-byte character at 159 to 161, byte 160 is
    // a continuation byte, so cut moves to 159 and the whole character goes.
    size_t cut = kKeep;
    // Do not split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

void KvrHttpClient::SendServerCallback(const std::string& url, const KvrParams& data,
                                       OnProcessResponseDelegate handleResponse) {
    if (handleResponse) OnProcessResponse.Connect(std::move(handleResponse));
    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"content-type", "application/json"}, {"Authorization", "Bearer " + JWT_KEY}};
    request.body = WriteBody(data);
    request.connectTimeoutMs = SaveGameConfig::ConnectTimeoutMs();
    request.timeoutMs = SaveGameConfig::RequestTimeoutMs();
    // The callback's copy of this pointer keeps the client alive while the request is pending.
    std::shared_ptr<KvrHttpClient> self = shared_from_this();
    engine::HttpService::Shared().Send(std::move(request),
                                       [self](const engine::HttpResult& r) { self->RequestFinishedCallback(r); });
}

KvrResponse KvrHttpClient::MakeResponse(const engine::HttpResult& result, BodyLog log) {
    KvrResponse fallback;
    fallback.success = false;
    fallback.expired = false;
    if (!result.finished()) {
        fallback.message = "Failed to get response!";
        // A request the game cancelled itself (a scene change, the shutdown)
        // failed nothing: say so without an error line.
        const std::string line =
            std::string("Request finished with error! Request state: ") + engine::HttpRequestStateName(result.state);
        if (result.state == engine::HttpRequestState::Aborted)
            engine::Log::Warning(line);
        else
            engine::Log::Error(line);
        return fallback;
    }

    switch (log) {
        case BodyLog::Full: engine::Log::Info("Response data: " + result.body); break;
        case BodyLog::Shortened: engine::Log::Info("Response data: " + Shorten(result.body)); break;
        case BodyLog::Hidden: break;
    }

    // Starting from the fallback gives members missing from the body their failure values.
    KvrResponse response = fallback;
    std::string error;
    if (!KvrResponse::FromJson(result.body, response, error)) {
        response = fallback;
        response.message = "Failed to parse response data";
        engine::Log::Error("Failed to parse response data: " + error);
    }
    // The HTTP status overrides the body: a 500 whose body says success still ends as a failure,
    // with the body's message kept. The checks follow the parse, so a 403 marks the session
    // expired even when its body is unreadable.
    if (result.status < 200 || result.status > 299) response.success = false;
    if (result.status == 403) {
        response.expired = true;
        SessionExpired = true;
    }
    return response;
}

void KvrHttpClient::RequestFinishedCallback(const engine::HttpResult& result) {
    const KvrResponse response = MakeResponse(result, bodyLog_);
    OnProcessResponse.Emit(response);
}

}  // namespace quorvel::online

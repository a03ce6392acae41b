#pragma once
// The transport to the game server. One client object serves one request:
// SendServerCallback POSTs a flat JSON object of string values with the
// session token as bearer authorisation, and the answer (or the lack of one)
// reaches the handlers as exactly one KvrResponse, on the main thread, during
// a later frame's HTTP poll (engine::HttpService).
//
// The object keeps itself alive until its answer has been handled, so a
// caller may drop its handle right after sending.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Signal.h"
#include "online/KvrResponse.h"

namespace engine {
struct HttpResult;
}  // namespace engine

namespace quorvel::online {

// Body fields in the order they are sent.
using KvrParams = std::vector<std::pair<std::string, std::string>>;

class KvrHttpClient : public std::enable_shared_from_this<KvrHttpClient> {
public:
    using OnProcessResponseDelegate = std::function<void(const KvrResponse&)>;

    // How much of an answer body goes to the log.
    enum class BodyLog {
        Full,       // the whole body
        Shortened,  // the first characters and the length (data calls)
        Hidden,     // nothing (answers that carry a token or a signature)
    };

    // The session token: "" until a device login succeeds. Memory only.
    static std::string JWT_KEY;
    // Set once any answer comes with HTTP 403; never cleared during a run.
    static bool SessionExpired;

    static std::shared_ptr<KvrHttpClient> Create();

    engine::Signal<const KvrResponse&> OnProcessResponse;

    void SetBodyLog(BodyLog log) { bodyLog_ = log; }

    // Subscribes `handleResponse` (when set) and sends the request; returns at
    // once.
    void SendServerCallback(const std::string& url, const KvrParams& data, OnProcessResponseDelegate handleResponse);

    // The request body: one JSON object, keys in order, every value a string.
    static std::string WriteBody(const KvrParams& data);
    // Turns an HTTP outcome into the envelope (and writes the log lines).
    static KvrResponse MakeResponse(const engine::HttpResult& result, BodyLog log);
    // A long text cut for a log line: the first 160 bytes, "...", the length.
    static std::string Shorten(std::string_view text);

private:
    KvrHttpClient() = default;
    void RequestFinishedCallback(const engine::HttpResult& result);

    BodyLog bodyLog_ = BodyLog::Full;
};

}  // namespace quorvel::online

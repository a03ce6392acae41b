#pragma once
// Asynchronous HTTP on libcurl's multi interface, without threads of our own.
//
// Send() hands a request to libcurl and returns at once. Poll() moves every
// transfer forward without blocking and calls the callbacks of the finished
// ones; the game calls it once per frame from an engine hook (AttachTo), so
// every callback runs on the main thread, inside the frame, before the
// components' Update. Every request ends in exactly one callback: a complete
// answer, a failure (connection, time-out, refused address), or an abort.
//
// Safety rules that no caller can switch off:
//   - every request has a connect time-out and a total time-out;
//   - https always verifies the peer's certificate and host name;
//   - plain http is accepted only for a loopback host (127.0.0.0/8, ::1,
//     "localhost"); any other scheme or host is refused;
//   - redirects are not followed, and an answer body has a size cap.
//
// Used from the main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// How a request ended.
enum class HttpRequestState {
    Finished,            // a complete HTTP answer came back (any status)
    Error,               // connection or protocol failure
    ConnectionTimedOut,  // no connection within the connect time-out
    TimedOut,            // the whole request took longer than its time-out
    Aborted,             // cancelled by AbortAll (shutdown)
    Refused,             // the address is not allowed (scheme or host)
};

const char* HttpRequestStateName(HttpRequestState state);

struct HttpRequest {
    std::string method = "POST";  // "POST" or "GET"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Both must be above zero; smaller values are raised to 1 ms.
    int64_t connectTimeoutMs = 5000;
    int64_t timeoutMs = 15000;
    size_t maxResponseBytes = 32u << 20;
};

struct HttpResult {
    HttpRequestState state = HttpRequestState::Error;
    long status = 0;    // the HTTP status when Finished, else 0
    std::string body;   // the answer body when Finished
    std::string error;  // libcurl's description when not Finished
    bool finished() const { return state == HttpRequestState::Finished; }
};

class HttpService {
public:
    using Callback = std::function<void(const HttpResult&)>;

    // The game's service, created on first use and kept for the run.
    static HttpService& Shared();

    HttpService();
    ~HttpService();  // drops whatever is still in flight without callbacks (call AbortAll first)
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Starts a request; the callback runs later from Poll (never inside Send).
    // Returns an id for the request (> 0).
    uint64_t Send(const HttpRequest& request, Callback callback);

    // Moves the transfers on without waiting and runs the callbacks of the
    // requests that ended. Returns how many callbacks ran.
    size_t Poll();

    // Ends every request in flight with state Aborted (callbacks run now).
    void AbortAll();

    size_t InFlight() const { return transfers_.size() + refused_.size(); }

    // Adds the per-frame Poll to the engine's input phase; returns the hook id
    // (remove it with engine.RemoveHook before this service goes away).
    int AttachTo(Engine& engine);

    // The address rules above. False (and the reason) for a refused address.
    static bool IsAllowedUrl(const std::string& url, std::string& reason);
    // True for 127.0.0.0/8, ::1 and "localhost".
    static bool IsLoopbackHost(const std::string& host);

private:
    struct Transfer;

    void Finish(Transfer& t, HttpResult result);

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<Callback, HttpResult>> refused_;
    uint64_t nextId_ = 1;
};

}  // namespace engine

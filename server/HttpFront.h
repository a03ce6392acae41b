#pragma once
// The game server's HTTP side: an event-driven listener on 127.0.0.1 that
// stands between the network and the request handler, so that no client can
// make the server wait, grow, or lie in its log.
//
//   - A few event threads serve every connection; a slow or silent client
//     costs a socket, never a thread.
//   - The whole request head has a deadline from the moment the connection
//     (or its previous request) ended; after it the connection is closed.
//     A body has its own deadline once the head is in.
//   - Header count and total header size are capped (431 beyond).
//   - The handler sees the head before any body byte is read and may answer
//     at once (a missing token, an unknown path); a Content-Length over the
//     cap gets 413 at once; a body that streams past the cap (chunked) is
//     never kept: the rest is read and dropped and the answer is 413.
//   - Requests may be held (the server's delay switches) without holding a
//     thread; Stop closes every open connection at once.
//   - One log line per request with its method, path (control and non-ASCII
//     bytes escaped), status and time since its own head began.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace quorvel::server {

struct HttpHead {
    std::string method;
    std::string path;           // decoded, with its leading '/'
    std::string authorization;  // the Authorization header ("" when absent)
    std::optional<uint64_t> contentLength;
};

struct HttpAnswer {
    int status = 200;
    std::string body;  // sent as application/json
};

class HttpHandler {
public:
    using Clock = std::chrono::steady_clock;
    virtual ~HttpHandler() = default;
    // Called once the head is in, before any body byte is read: an answer
    // here ends the request (its body is never read).
    virtual std::optional<HttpAnswer> CheckHead(const HttpHead& head) = 0;
    // The whole request.
    virtual HttpAnswer Handle(const HttpHead& head, const std::string& body) = 0;
    // The answer the listener gives on its own (413, 431, 503), in the
    // handler's form.
    virtual HttpAnswer Refusal(int status, std::string_view message) = 0;
    // Until when a request whose head began at `start` is held before it is
    // handled (Clock::time_point::max(): until further notice).
    virtual Clock::time_point HoldUntil(Clock::time_point start) { return start; }
    // The largest body the request may send (at most the listener's own cap).
    virtual size_t MaxBodyBytes(const HttpHead& head, size_t cap) { return cap; }
};

struct HttpLimits {
    size_t maxBodyBytes = 8u << 20;
    size_t maxHeaderCount = 64;
    size_t maxHeaderBytes = 16u << 10;  // names and values together
    int headDeadlineMs = 10000;
    int bodyDeadlineMs = 60000;
    unsigned maxConnections = 1000;
    // Connections from one address; past it (or when the server is nearly
    // full) the connection that has been sending its head longest is dropped.
    unsigned maxConnectionsPerAddress = 256;
    // Body bytes held by all requests together; past it a request is
    // answered 503 and its body dropped.
    size_t maxBodyBytesInFlight = 64u << 20;
    unsigned threads = 4;
};

class HttpFront {
public:
    using Clock = std::chrono::steady_clock;

    HttpFront(HttpHandler& handler, HttpLimits limits) : handler_(handler), limits_(limits) {}
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Listens on 127.0.0.1:`port` (0: any free port); false with a reason.
    bool Start(int port, std::string& error);
    // Closes every connection (held ones included) and stops the threads.
    void Stop();
    int port() const { return port_; }
    // Call when what HoldUntil answers may have changed.
    void WakeHeld();
    // Open connections (for tests and the benchmark).
    size_t ConnectionCount() const;

    // A path or method as it goes into a log line: control bytes, non-ASCII
    // bytes and the backslash written as \xNN.
    static std::string EscapeForLog(std::string_view text);

private:
    friend struct HttpFrontCallbacks;
    struct Connection;
    struct Request;

    void Watch();  // the watcher thread: deadlines and held requests
    // Lets go of a request's body and its bytes in the server's total.
    void Uncount(Request& r);
    // The library's URL decoding, marking a path or argument that decodes to a NUL byte.
    static size_t UnescapeAndCheck(void* cls, MHD_Connection* c, char* s);

    HttpHandler& handler_;
    HttpLimits limits_;
    MHD_Daemon* daemon_ = nullptr;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::unordered_map<MHD_Connection*, Connection*> connections_;
    size_t bodyBytesInFlight_ = 0;
    // Drops the connection that has been sending its head longest, among
    // those of `address` (all when empty), except `keep`; false when none is.
    bool DropSlowest(const std::string& address, const Connection* keep);
    std::vector<std::pair<MHD_Connection*, Request*>> held_;
    std::thread watcher_;
};

}  // namespace quorvel::server

#include "server/HttpFront.h"

#include <arpa/inet.h>
#include <malloc.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/Log.h"

namespace quorvel::server {

struct HttpFront::Connection {
    int fd = -1;
    std::string address;          // the peer's address
    bool badPath = false;         // the request's path or arguments decode to a NUL byte
    Clock::time_point headStart;  // when the current request's head began
    Clock::time_point bodyStart;
    bool headDone = false;
    bool held = false;
    bool closing = false;
};

struct HttpFront::Request {
    HttpHead head;
    Clock::time_point start;
    std::string body;
    bool tooLarge = false;
    bool busy = false;   // the server held too many bodies at once
    size_t counted = 0;  // body bytes counted against the server's total
    size_t maxBody = 0;  // this request's body cap
    bool answered = false;
    bool released = false;   // a held request let go (by the watcher or by Stop)
    bool stopping = false;   // ... because the server stops
    bool suspended = false;  // held, and the library knows it
    int status = 0;
};

namespace {

// The head's header lines: how many, and their names and values in bytes.
struct HeaderTally {
    size_t count = 0;
    size_t bytes = 0;
};

std::string AddressOf(MHD_Connection* c) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return "";
    if (info->client_addr->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(info->client_addr);
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        return text;
    }
    return "other";
}

MHD_Result CountHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
    auto* t = static_cast<HeaderTally*>(cls);
    ++t->count;
    t->bytes += (key ? std::strlen(key) : 0) + (value ? std::strlen(value) : 0);
    return MHD_YES;
}

}  // namespace

struct HttpFrontCallbacks {
    static HttpFront::Connection* ConnectionOf(MHD_Connection* c) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<HttpFront::Connection*>(info->socket_context) : nullptr;
    }

    static void FreeBody(void* body) { delete static_cast<std::string*>(body); }

    // Queues the answer. A whole request answered by the handler leaves its
    // connection open for the next one when the client keeps it alive; an
    // answer given before the body was read whole (a refusal) closes it.
    static MHD_Result Send(MHD_Connection* c, HttpFront::Request& r, HttpAnswer a, bool keepOpen = false) {
        // The body goes to the library as it is, without a copy.
        auto* body = new std::string(std::move(a.body));
        MHD_Response* res =
            MHD_create_response_from_buffer_with_free_callback_cls(body->size(), body->data(), &FreeBody, body);
        if (!res) {
            delete body;
            return MHD_NO;
        }
        MHD_add_response_header(res, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
        if (!keepOpen) MHD_add_response_header(res, MHD_HTTP_HEADER_CONNECTION, "close");
        r.answered = true;
        r.status = a.status;
        const MHD_Result ok = MHD_queue_response(c, static_cast<unsigned>(a.status), res);
        MHD_destroy_response(res);
        // Logged before the answer leaves: a client never sees an answer
        // whose line is not written yet. Method, path and status only, never
        // headers (the token) or bodies.
        char ms[32];
        std::snprintf(ms, sizeof ms, "%.1f ms",
                      std::chrono::duration<double, std::milli>(HttpFront::Clock::now() - r.start).count());
        engine::Log::Info("[GameServer] " + HttpFront::EscapeForLog(r.head.method) + " " +
                          HttpFront::EscapeForLog(r.head.path) + " " + std::to_string(a.status) + " " + ms);
        return ok;
    }

    static MHD_Result OnRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                                const char* upload, size_t* uploadSize, void** slot) {
        auto& self = *static_cast<HttpFront*>(cls);
        const auto now = HttpFront::Clock::now();
        if (*slot == nullptr) {
            // The head is in; no body byte has been read yet.
            auto* r = new HttpFront::Request;
            *slot = r;
            r->start = now;
            if (HttpFront::Connection* conn = ConnectionOf(c)) {
                std::lock_guard lock(self.mutex_);
                r->start = conn->headStart;
                conn->headDone = true;
                conn->bodyStart = now;
            }
            r->head.method = method ? method : "";
            r->head.path = url ? url : "";
            if (const char* auth = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_AUTHORIZATION))
                r->head.authorization = auth;
            if (const char* len = MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
                uint64_t n = 0;
                const char* end = len + std::strlen(len);
                auto [p, ec] = std::from_chars(len, end, n);
                if (ec == std::errc() && p == end) r->head.contentLength = n;
            }
            bool badPath = false;
            if (HttpFront::Connection* conn = ConnectionOf(c)) {
                std::lock_guard lock(self.mutex_);
                badPath = std::exchange(conn->badPath, false);
            }
            // "%00" would cut the path short: such a request is refused whole.
            if (badPath) return Send(c, *r, self.handler_.Refusal(400, "The request path holds a NUL byte"));
            HeaderTally tally;
            MHD_get_connection_values(c, MHD_HEADER_KIND, &CountHeader, &tally);
            if (tally.count > self.limits_.maxHeaderCount || tally.bytes > self.limits_.maxHeaderBytes)
                return Send(c, *r, self.handler_.Refusal(431, "Request header fields too large"));
            if (auto early = self.handler_.CheckHead(r->head)) return Send(c, *r, *early);
            r->maxBody =
                std::min(self.limits_.maxBodyBytes, self.handler_.MaxBodyBytes(r->head, self.limits_.maxBodyBytes));
            if (r->head.contentLength && *r->head.contentLength > r->maxBody)
                return Send(c, *r, self.handler_.Refusal(413, "Request body too large"));
            return MHD_YES;
        }

        auto& r = *static_cast<HttpFront::Request*>(*slot);
        if (*uploadSize != 0) {
            // Past the cap nothing more is kept: the rest is read and dropped.
            if (!r.tooLarge && !r.busy && r.body.size() + *uploadSize > r.maxBody) {
                r.tooLarge = true;
                self.Uncount(r);
            }
            if (!r.tooLarge && !r.busy) {
                std::lock_guard lock(self.mutex_);
                if (self.bodyBytesInFlight_ + *uploadSize > self.limits_.maxBodyBytesInFlight) {
                    r.busy = true;
                } else {
                    self.bodyBytesInFlight_ += *uploadSize;
                    r.counted += *uploadSize;
                }
            }
            if (r.busy) self.Uncount(r);
            if (!r.tooLarge && !r.busy) r.body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        if (r.answered) return MHD_YES;
        if (r.tooLarge) return Send(c, r, self.handler_.Refusal(413, "Request body too large"));
        if (r.busy) return Send(c, r, self.handler_.Refusal(503, "Server busy, try again"));
        if (!r.released && self.handler_.HoldUntil(r.start) > now) {
            HttpFront::Connection* conn = ConnectionOf(c);
            bool queued = false;
            {
                std::lock_guard lock(self.mutex_);
                if (!self.stopping_ && conn) {
                    conn->held = true;
                    self.held_.emplace_back(c, &r);
                    queued = true;
                }
            }
            if (!queued) return Send(c, r, self.handler_.Refusal(503, "Server is shutting down"));
            // The library's lock is taken outside ours; the watcher (and
            // Stop) let go only requests marked suspended.
            MHD_suspend_connection(c);
            std::lock_guard lock(self.mutex_);
            r.suspended = true;
            self.wake_.notify_all();
            return MHD_YES;
        }
        if (r.stopping) return Send(c, r, self.handler_.Refusal(503, "Server is shutting down"));
        return Send(c, r, self.handler_.Handle(r.head, r.body), true);
    }

    static void OnCompleted(void* cls, MHD_Connection* c, void** slot, MHD_RequestTerminationCode) {
        auto& self = *static_cast<HttpFront*>(cls);
        auto* r = static_cast<HttpFront::Request*>(*slot);
        *slot = nullptr;
        if (!r) return;
        const auto now = HttpFront::Clock::now();
        self.Uncount(*r);
        delete r;
        if (HttpFront::Connection* conn = ConnectionOf(c)) {
            // A kept-alive connection's next head has its own deadline from now.
            std::lock_guard lock(self.mutex_);
            conn->headDone = false;
            conn->held = false;
            conn->headStart = now;
        }
    }

    static void OnConnection(void* cls, MHD_Connection* c, void** socketSlot, MHD_ConnectionNotificationCode code) {
        auto& self = *static_cast<HttpFront*>(cls);
        std::lock_guard lock(self.mutex_);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* conn = new HttpFront::Connection;
            conn->headStart = HttpFront::Clock::now();
            if (const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD))
                conn->fd = info->connect_fd;
            conn->address = AddressOf(c);
            *socketSlot = conn;
            // Room for newcomers: the client that has been sending its head
            // longest goes first, from this address when it holds too many.
            size_t fromAddress = 0;
            for (const auto& [other, oc] : self.connections_)
                fromAddress += oc->address == conn->address && !oc->closing ? 1 : 0;
            if (fromAddress >= self.limits_.maxConnectionsPerAddress) {
                if (!self.DropSlowest(conn->address, conn)) {
                    ::shutdown(conn->fd, SHUT_RDWR);
                    conn->closing = true;
                }
            } else if (self.connections_.size() + 8 >= self.limits_.maxConnections) {
                self.DropSlowest("", conn);
            }
            self.connections_[c] = conn;
        } else {
            // Called before the library closes the socket: once this entry
            // is gone, the watcher never touches that descriptor again.
            self.connections_.erase(c);
            delete static_cast<HttpFront::Connection*>(*socketSlot);
            *socketSlot = nullptr;
        }
    }
};

HttpFront::~HttpFront() { Stop(); }

void HttpFront::Uncount(Request& r) {
    std::string().swap(r.body);
    bool idle = false;
    {
        std::lock_guard lock(mutex_);
        bodyBytesInFlight_ -= std::min(bodyBytesInFlight_, r.counted);
        idle = bodyBytesInFlight_ == 0 && r.counted > (1u << 20);
        r.counted = 0;
    }
    // The memory of a burst of large bodies goes back to the system once they are all gone.
    if (idle) ::malloc_trim(0);
}

bool HttpFront::DropSlowest(const std::string& address, const Connection* keep) {
    Connection* slowest = nullptr;
    for (auto& [c, conn] : connections_) {
        if (conn == keep || conn->closing || conn->headDone || conn->held || conn->fd < 0) continue;
        if (!address.empty() && conn->address != address) continue;
        if (!slowest || conn->headStart < slowest->headStart) slowest = conn;
    }
    if (!slowest) return false;
    ::shutdown(slowest->fd, SHUT_RDWR);
    slowest->closing = true;
    engine::Log::Info("[GameServer] closed the slowest connection to make room for a new one");
    return true;
}

size_t HttpFront::UnescapeAndCheck(void* cls, MHD_Connection* c, char* s) {
    auto& self = *static_cast<HttpFront*>(cls);
    const size_t length = MHD_http_unescape(s);
    if (std::strlen(s) != length) {
        if (HttpFront::Connection* conn = HttpFrontCallbacks::ConnectionOf(c)) {
            std::lock_guard lock(self.mutex_);
            conn->badPath = true;
        }
    }
    return length;
}

bool HttpFront::Start(int port, std::string& error) {
    if (daemon_) return true;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    stopping_ = false;
    // Room for the largest head we accept, so that our own 431 (not the
    // library's) answers a head past the caps.
    const size_t pool = std::max<size_t>(64u << 10, limits_.maxHeaderBytes * 2 + (16u << 10));
    daemon_ = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME, 0, nullptr, nullptr,
        &HttpFrontCallbacks::OnRequest, this, MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&addr),
        MHD_OPTION_LISTEN_BACKLOG_SIZE, static_cast<unsigned>(SOMAXCONN), MHD_OPTION_THREAD_POOL_SIZE,
        std::max(1u, limits_.threads), MHD_OPTION_CONNECTION_LIMIT, limits_.maxConnections,
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(std::max(1, limits_.bodyDeadlineMs / 1000)),
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, pool, MHD_OPTION_NOTIFY_COMPLETED, &HttpFrontCallbacks::OnCompleted, this,
        MHD_OPTION_NOTIFY_CONNECTION, &HttpFrontCallbacks::OnConnection, this, MHD_OPTION_UNESCAPE_CALLBACK,
        &HttpFront::UnescapeAndCheck, this, MHD_OPTION_END);
    if (!daemon_) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + " (is it in use?)";
        return false;
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : port;
    watcher_ = std::thread([this] { Watch(); });
    return true;
}

void HttpFront::Stop() {
    if (!daemon_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
    std::vector<std::pair<MHD_Connection*, Request*>> held;
    for (int wait = 0;; ++wait) {
        std::lock_guard lock(mutex_);
        const bool settling = std::any_of(held_.begin(), held_.end(), [](auto& h) { return !h.second->suspended; });
        if (settling && wait < 100) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        held.swap(held_);
        for (auto& [c, r] : held) r->released = r->stopping = true;
        break;
    }
    for (auto& [c, r] : held) MHD_resume_connection(c);
    // Held requests get their 503 out (briefly: at most 200 ms).
    for (int wait = 0; wait < 200 && !held.empty(); ++wait) {
        {
            std::lock_guard lock(mutex_);
            if (std::none_of(held.begin(), held.end(), [&](auto& h) { return connections_.count(h.first) > 0; })) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Closes every connection, whatever state it is in.
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    std::lock_guard lock(mutex_);
    for (auto& [c, conn] : connections_) delete conn;
    connections_.clear();
}

void HttpFront::WakeHeld() { wake_.notify_all(); }

size_t HttpFront::ConnectionCount() const {
    std::lock_guard lock(mutex_);
    return connections_.size();
}

void HttpFront::Watch() {
    const auto headDeadline = std::chrono::milliseconds(limits_.headDeadlineMs);
    const auto bodyDeadline = std::chrono::milliseconds(limits_.bodyDeadlineMs);
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const auto now = Clock::now();
        for (auto& [c, conn] : connections_) {
            if (conn->closing || conn->held || conn->fd < 0) continue;
            const bool lateHead = !conn->headDone && now - conn->headStart > headDeadline;
            const bool lateBody = conn->headDone && now - conn->bodyStart > bodyDeadline;
            if (!lateHead && !lateBody) continue;
            // The event loop sees the end of the stream and closes it.
            ::shutdown(conn->fd, SHUT_RDWR);
            conn->closing = true;
            engine::Log::Info(std::string("[GameServer] closed a connection: its request ") +
                              (lateHead ? "head" : "body") + " took longer than " +
                              std::to_string(lateHead ? limits_.headDeadlineMs : limits_.bodyDeadlineMs) + " ms");
        }
        std::vector<MHD_Connection*> release;
        auto next = now + std::chrono::milliseconds(100);
        for (auto it = held_.begin(); it != held_.end();) {
            const auto until = handler_.HoldUntil(it->second->start);
            if (until <= now && it->second->suspended) {
                it->second->released = true;
                if (auto found = connections_.find(it->first); found != connections_.end()) {
                    found->second->held = false;
                    found->second->bodyStart = now;
                }
                release.push_back(it->first);
                it = held_.erase(it);
            } else {
                next = std::min(next, until);
                ++it;
            }
        }
        if (!release.empty()) {
            // Outside our lock: the library takes its own.
            lock.unlock();
            for (MHD_Connection* c : release) MHD_resume_connection(c);
            lock.lock();
            continue;
        }
        wake_.wait_until(lock, next);
    }
}

std::string HttpFront::EscapeForLog(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b >= 0x7f || b == '\\') {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace quorvel::server

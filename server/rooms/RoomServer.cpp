#include "server/rooms/RoomServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

#include "engine/ArgumentReader.h"
#include "engine/Log.h"
#include "engine/rooms/RoomFrames.h"
#include "engine/rooms/RoomHub.h"

namespace quorvel::rooms {

namespace {

// Monotonic milliseconds, so a change of the wall clock neither stalls nor rushes the ticks; the
// hub is given the same clock.
int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// One connection, owned by Run's map. Its address stays fixed while it is mapped, which the hub's
// send callback relies on: it keeps a raw pointer.
struct Client {
    int fd = -1;
    int peer = 0;
    engine::RoomFrames::Reader reader;
    std::string out;
    bool closing = false;  // close once what is queued has gone out
    bool dead = false;     // close now
    std::string why;
};

// Sends as much as the socket takes and keeps the rest: with 1000 bytes queued and 400 taken, 600
// stay for the next try. A full socket buffer is no error, since Run asks for POLLOUT while output
// is queued. Other failures mark the client dead and keep an earlier reason.
void Flush(Client& c) {
    while (!c.out.empty()) {
        const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        c.dead = true;
        if (c.why.empty()) c.why = "send failed";
        return;
    }
}

}  // namespace

std::string RoomUsageText() {
    return "Usage: quorvel-rooms [--port N] [options]\n"
           "\n"
           "The local realtime room service of the boss PvP mode, on 127.0.0.1 only.\n"
           "Game instances on this machine meet through it (the game looks for it on\n"
           "port 47020 unless started with --rooms PORT); without it each game plays\n"
           "the computer instead.\n"
           "\n"
           "  --port N         listen on port N (default 47020; 0: any free port, printed at start)\n"
           "  --max-clients N  at most N connections at once (default 1024)\n"
           "  --quiet          no line per connection\n"
           "  --version        print the version and exit\n"
           "  --help           print this help and exit\n"
           "\n"
           "Messages are framed as a 4-byte big-endian length and one JSON object of at\n"
           "most 64 KiB. A client silent for 5 s is dropped; clients of different game\n"
           "versions never meet. Ctrl-C stops the service.\n";
}

RoomParseResult ParseRoomArguments(const std::vector<std::string>& args) {
    RoomParseResult r;
    engine::ArgumentReader in(args);
    while (in.Next()) {
        if (in.Is("--help") || in.Is("-h")) {
            r.options.help = true;
        } else if (in.Is("--version")) {
            r.options.version = true;
        } else if (in.Is("--port")) {
            if (auto n = in.Number<int>(0, 65535, "a port number from 0 to 65535")) r.options.port = *n;
        } else if (in.Is("--max-clients")) {
            if (auto n = in.Number<int>(1, 65536, "a number from 1 to 65536"))
                r.options.maxClients = static_cast<size_t>(*n);
        } else if (in.Is("--quiet")) {
            r.options.logConnections = false;
        } else {
            in.Unknown();
        }
    }
    r.error = in.error();
    return r;
}

RoomServer::RoomServer(RoomServerOptions options) : options_(std::move(options)) {}

RoomServer::~RoomServer() { Stop(); }

bool RoomServer::Start(std::string& error) {
    if (running_) return true;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(options_.port));
    inet_pton(AF_INET, "127.0.0.1", &sa.sin_addr);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(listenFd_, 128) != 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port) + ": " + std::strerror(errno);
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    // Reads the bound address back, since with port 0 the system picks the port; port_ then holds
    // the real one.
    socklen_t len = sizeof sa;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    if (::pipe2(wakeFds_, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    // Cleared before the thread starts, or a restart after Stop would leave Run's loop at once.
    stop_ = false;
    running_ = true;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void RoomServer::Stop() {
    if (!running_) return;
    // The flag is set before the byte is written, so Run finds it set when the pipe wakes poll.
    // Were the write to fail, poll's 100 ms timeout would still bring Run back to the flag.
    stop_ = true;
    const char b = 1;
    [[maybe_unused]] ssize_t w = ::write(wakeFds_[1], &b, 1);
    if (thread_.joinable()) thread_.join();
    for (int& fd : wakeFds_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    running_ = false;
}

void RoomServer::Run() {
    engine::RoomHub hub(SteadyMs);
    std::map<int, std::unique_ptr<Client>> byPeer;
    const bool log = options_.logConnections;
    // Only marks the client, as Run may be in the middle of using it; the loop at the end of the
    // round removes it.
    hub.onDrop = [&](int peer, const std::string& why) {
        auto it = byPeer.find(peer);
        if (it == byPeer.end()) return;
        it->second->closing = true;
        it->second->why = why;
    };
    int64_t lastTick = SteadyMs();
    std::vector<pollfd> fds;
    std::vector<Client*> order;
    while (!stop_) {
        fds.clear();
        order.clear();
        // Slots 0 and 1 are the pipe and the listener, so order[i] belongs to fds[i + 2]. Clients
        // accepted in this round are in neither list and are first read in the next.
        fds.push_back({wakeFds_[0], POLLIN, 0});
        fds.push_back({listenFd_, POLLIN, 0});
        for (auto& [peer, c] : byPeer) {
            fds.push_back({c->fd, static_cast<short>(POLLIN | (c->out.empty() ? 0 : POLLOUT)), 0});
            order.push_back(c.get());
        }
        const int ready = ::poll(fds.data(), fds.size(), 100);
        if (ready < 0 && errno != EINTR) {
            engine::Log::Error(std::string("Room service: poll failed: ") + std::strerror(errno));
            break;
        }
        if (stop_) break;
        // New connections.
        if (ready > 0 && (fds[1].revents & POLLIN)) {
            while (true) {
                const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) break;
                // Past the limit a connection is still accepted and then closed; left in the
                // backlog it would keep the listener readable and poll would return at once each
                // round.
                if (byPeer.size() >= options_.maxClients) {
                    ::close(fd);
                    engine::Log::Warning("Room service: a connection was refused (the service is full)");
                    continue;
                }
                const int one = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                auto client = std::make_unique<Client>();
                client->fd = fd;
                Client* raw = client.get();
                raw->peer = hub.Connect([raw](const nlohmann::json& m) {
                    if (raw->dead) return;
                    raw->out += engine::RoomFrames::Encode(m);
                    // Limits what piles up for a client that stops reading. It becomes dead rather
                    // than closing, because its queue might never empty.
                    if (raw->out.size() > kMaxOutgoing) {
                        raw->dead = true;
                        raw->why = "does not read what it is sent";
                    }
                });
                if (raw->peer == 0) {
                    ::close(fd);
                    continue;
                }
                if (log) engine::Log::Info("Room service: player " + std::to_string(raw->peer) + " connected");
                byPeer.emplace(raw->peer, std::move(client));
            }
        }
        // What the clients sent.
        for (size_t i = 0; i < order.size(); ++i) {
            Client& c = *order[i];
            const short ev = fds[i + 2].revents;
            // A message from an earlier client may have overfilled this one's queue in the same
            // round.
            if (c.dead) continue;
            if (ev & (POLLIN | POLLHUP | POLLERR)) {
                char buf[16384];
                while (!c.dead) {
                    const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
                    if (n > 0) {
                        // Input of a client being closed is read and thrown away, so it cannot
                        // keep waking poll while the queued output goes out.
                        if (c.closing) continue;
                        c.reader.Feed(std::string_view(buf, static_cast<size_t>(n)));
                        while (auto m = c.reader.Next()) {
                            hub.Receive(c.peer, *m);
                            if (c.closing || c.dead) break;
                        }
                        if (c.reader.failed()) {
                            c.dead = true;
                            c.why = c.reader.error();
                        }
                        continue;
                    }
                    if (n == 0) {
                        c.dead = true;
                        if (c.why.empty()) c.why = "closed the connection";
                    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                        c.dead = true;
                        c.why = std::string("recv: ") + std::strerror(errno);
                    }
                    break;
                }
            }
        }
        const int64_t now = SteadyMs();
        // Ticks are at least 100 ms apart however often traffic wakes poll: after one at 1000, a
        // wake at 1060 skips and one at 1100 ticks.
        if (now - lastTick >= 100) {
            lastTick = now;
            hub.Tick();
        }
        // What goes out, and the connections that end.
        for (auto it = byPeer.begin(); it != byPeer.end();) {
            Client& c = *it->second;
            if (!c.dead) Flush(c);
            if (c.dead || (c.closing && c.out.empty())) {
                if (log)
                    engine::Log::Info("Room service: player " + std::to_string(c.peer) + " left (" +
                                      (c.why.empty() ? std::string("closed") : c.why) + ")");
                // The hub lets go of the peer before the client is freed, as its callback points
                // to the client. Output queued here for clients already passed goes out in the
                // next round.
                hub.Disconnect(c.peer);
                ::close(c.fd);
                it = byPeer.erase(it);
                continue;
            }
            ++it;
        }
        clients_ = byPeer.size();
        rooms_ = hub.RoomCount();
    }
    for (auto& [peer, c] : byPeer) {
        // One last try without waiting: bytes the socket does not take now are lost, so a slow
        // client cannot hold up Stop.
        Flush(*c);
        ::close(c->fd);
    }
    clients_ = 0;
    rooms_ = 0;
}

}  // namespace quorvel::rooms

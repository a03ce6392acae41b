/*
 * Carries whole JSON messages between a room client and a hub, either through a non-blocking TCP
 * socket to this machine or by direct calls into one hub shared by the process. Neither kind
 * starts a thread: received messages come out of Poll, so the owner must keep calling it. On TCP,
 * Send appends a frame to a buffer that Flush empties as the socket allows, and Poll completes the
 * connect, flushes, reads bytes and takes finished messages from the frame reader. In the
 * loopback, Send runs the hub at once, and what the hub delivers waits in an inbox for Poll.
 */
#include "engine/rooms/RoomTransport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include "engine/Time.h"
#include "engine/rooms/RoomFrames.h"
#include "engine/rooms/RoomHub.h"

namespace engine {

namespace {

using nlohmann::json;

// Bytes a client may have waiting to go out before it gives the connection up.
constexpr size_t kMaxOutgoing = 1u << 20;

// Counts from an arbitrary start and does not jump when the system clock is set, so use it for
// differences, not as a date.
int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The socket is open exactly while the state is Opening or Open. Each way out of those states
// closes it, and a finished transport is not reopened.
class TcpTransport final : public RoomTransport {
public:
    TcpTransport(const std::string& host, int port) {
        in_addr addr{};
        // Checked before the cast to 16 bits below, where 65536 would wrap to port 0.
        if (port <= 0 || port > 65535) {
            Fail("port " + std::to_string(port) + " outside 1..65535");
            return;
        }
        if (host != "127.0.0.1" && host != "localhost") {
            Fail("the room service must be on 127.0.0.1");
            return;
        }
        // Both accepted host names lead to this fixed address, so no name lookup can block the
        // caller.
        inet_pton(AF_INET, "127.0.0.1", &addr);
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            Fail(std::string("socket: ") + std::strerror(errno));
            return;
        }
        // Sends small frames at once instead of holding them back to be merged with later ones.
        const int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(static_cast<uint16_t>(port));
        sa.sin_addr = addr;
        // A non-blocking connect may finish here or still be under way. In the second case Poll
        // finds out how it ended.
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) {
            state_ = State::Open;
        } else if (errno == EINPROGRESS) {
            state_ = State::Opening;
        } else {
            Fail(std::string("connect: ") + std::strerror(errno));
        }
    }
    ~TcpTransport() override { CloseFd(); }

    State state() const override { return state_; }
    const std::string& error() const override { return error_; }
    bool network() const override { return true; }
    int64_t NowMs() const override { return SteadyMs(); }

    void Send(const json& message) override {
        if (state_ != State::Open && state_ != State::Opening) return;
        // While the state is Opening, Flush does nothing, so early messages wait here and go out
        // in order once connected.
        out_ += RoomFrames::Encode(message);
        // The limit is tested before flushing and counts old and new bytes together: 1,048,000
        // waiting plus a frame of 600 makes 1,048,600, which is over 1,048,576 and fails the
        // connection.
        if (out_.size() > kMaxOutgoing) return Fail("the room service does not take what we send");
        Flush();
    }

    void Poll(std::vector<json>& received) override {
        if (state_ == State::Opening) {
            pollfd p{fd_, POLLOUT, 0};
            // The zero timeout makes this a mere look. If the socket is not ready, the next Poll
            // asks again.
            if (::poll(&p, 1, 0) <= 0) return;
            int err = 0;
            // A writable socket says that the connect ended, not that it worked; SO_ERROR tells
            // the two apart.
            socklen_t len = sizeof err;
            ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err != 0) return Fail(std::string("connect: ") + std::strerror(err));
            state_ = State::Open;
        }
        if (state_ != State::Open) return;
        Flush();
        char buf[16384];
        while (state_ == State::Open) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n > 0) {
                reader_.Feed(std::string_view(buf, static_cast<size_t>(n)));
                continue;
            }
            // The other side closed in good order, so this ends as Closed, not Failed. Messages
            // that arrived in full before it are still handed out below.
            if (n == 0) {
                Closed("the room service closed the connection");
                break;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) Fail(std::string("recv: ") + std::strerror(errno));
            break;
        }
        while (auto m = reader_.Next()) received.push_back(std::move(*m));
        // Messages decoded before the bad frame stay in `received`. If the connection had already
        // closed, the state becomes Failed but the earlier reason is kept.
        if (reader_.failed()) Fail("bad frame from the room service: " + reader_.error());
    }

    // Makes one last attempt to send, without waiting: bytes the socket does not take now are
    // lost. A failure during that flush leaves the state Failed.
    void Close() override {
        if (state_ == State::Open) Flush();
        CloseFd();
        if (state_ == State::Open || state_ == State::Opening) state_ = State::Closed;
    }

private:
    void Flush() {
        if (state_ != State::Open) return;
        while (!out_.empty()) {
            // MSG_NOSIGNAL turns a write to a broken connection into an error code; otherwise
            // SIGPIPE could end the process.
            const ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
            if (n > 0) {
                // The socket may take just part of the buffer, even half a frame. The rest keeps
                // its order for the next send.
                out_.erase(0, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            return Fail(std::string("send: ") + std::strerror(errno));
        }
    }
    void Fail(const std::string& why) {
        // The first reason wins, so a later error that follows from it does not hide the cause.
        if (error_.empty()) error_ = why;
        state_ = State::Failed;
        CloseFd();
    }
    void Closed(const std::string& why) {
        if (error_.empty()) error_ = why;
        state_ = State::Closed;
        CloseFd();
    }
    void CloseFd() {
        // Resetting to -1 makes a second call harmless, as when the destructor runs after Close.
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
    State state_ = State::Failed;
    std::string error_;
    std::string out_;
    RoomFrames::Reader reader_;
};

// Rounds to the nearest millisecond, so 1.2346 s gives 1235.
int64_t EngineMs() { return static_cast<int64_t>(std::llround(Time::realtimeSinceStartup() * 1000.0)); }

// The loopback's peers: what each received, and whether the hub dropped it.
struct LoopbackPeer {
    std::deque<json> inbox;
    bool dropped = false;
    std::string why;
};

// Ties the hub's peer numbers to the inbox records. When the hub drops a peer, its record is
// marked and leaves the map, but the transport's own shared pointer keeps it alive until Poll has
// read the reason.
struct LoopbackState {
    RoomHub hub{EngineMs};
    std::map<int, std::shared_ptr<LoopbackPeer>> peers;
    LoopbackState() {
        hub.onDrop = [this](int peer, const std::string& why) {
            auto it = peers.find(peer);
            if (it == peers.end()) return;
            it->second->dropped = true;
            it->second->why = why;
            peers.erase(it);
        };
    }
};

// Created on first use and not deleted, so a transport destroyed late in process shutdown still
// finds its hub.
LoopbackState& Loop() {
    static auto* state = new LoopbackState();
    return *state;
}

class LoopbackTransport final : public RoomTransport {
public:
    LoopbackTransport() {
        auto& loop = Loop();
        peer_ = std::make_shared<LoopbackPeer>();
        // The hub's callback holds a weak pointer, so it does not keep the record alive, and a
        // message for a transport that is gone is discarded.
        std::weak_ptr<LoopbackPeer> weak = peer_;
        id_ = loop.hub.Connect([weak](const json& m) {
            if (auto p = weak.lock()) p->inbox.push_back(m);
        });
        if (id_ == 0) {
            state_ = State::Failed;
            error_ = "the loopback holds too many peers";
            return;
        }
        loop.peers[id_] = peer_;
    }
    ~LoopbackTransport() override { Close(); }

    State state() const override { return state_; }
    const std::string& error() const override { return error_; }
    bool network() const override { return false; }
    int64_t NowMs() const override { return EngineMs(); }

    void Send(const json& message) override {
        if (state_ != State::Open) return;
        // Through the same checks as the wire: what would not survive a frame
        // does not survive here either.
        const std::string frame = RoomFrames::Encode(message);
        // The limit applies to the body without its header. A larger message is dropped silently
        // and the transport stays Open.
        if (frame.size() - RoomFrames::kHeader > RoomFrames::kMaxFrame) return;
        Loop().hub.Receive(id_, message);
    }

    void Poll(std::vector<json>& received) override {
        if (state_ != State::Open) return;
        // The hub has no timer of its own; polling drives its silence check. It runs first so that
        // a drop it causes is noticed in this same Poll.
        Loop().hub.Tick();
        while (!peer_->inbox.empty()) {
            received.push_back(std::move(peer_->inbox.front()));
            peer_->inbox.pop_front();
        }
        // Tested after the inbox is emptied, so the last messages sent before a drop still reach
        // the client.
        if (peer_->dropped) {
            state_ = State::Closed;
            error_ = "the loopback dropped us: " + peer_->why;
        }
    }

    void Close() override {
        if (state_ != State::Open) return;
        state_ = State::Closed;
        auto& loop = Loop();
        // The record leaves the map before the hub is told, so a drop reported during Disconnect
        // finds nothing to mark.
        loop.peers.erase(id_);
        loop.hub.Disconnect(id_);
    }

private:
    int id_ = 0;
    std::shared_ptr<LoopbackPeer> peer_;
    State state_ = State::Open;
    std::string error_;
};

}  // namespace

// Returns an object even when the connection could not be started; callers must look at state()
// and error().
std::unique_ptr<RoomTransport> RoomTransport::Tcp(const std::string& host, int port) {
    return std::make_unique<TcpTransport>(host, port);
}

std::unique_ptr<RoomTransport> RoomTransport::Loopback() { return std::make_unique<LoopbackTransport>(); }

RoomHub& LoopbackRooms::Hub() { return Loop().hub; }

void LoopbackRooms::Reset() {
    auto& loop = Loop();
    // The numbers are copied first because the loop erases from the map. Each is looked up again
    // in case an earlier Disconnect removed it. Marked transports turn Closed at their next Poll.
    std::vector<int> ids;
    for (const auto& [id, p] : loop.peers) ids.push_back(id);
    for (int id : ids) {
        auto it = loop.peers.find(id);
        if (it == loop.peers.end()) continue;
        it->second->dropped = true;
        it->second->why = "the loopback was reset";
        loop.peers.erase(it);
        loop.hub.Disconnect(id);
    }
}

}  // namespace engine

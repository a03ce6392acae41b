#pragma once
// quorvel-rooms, the local realtime room service: the room rules of
// engine/rooms/RoomHub.h behind a TCP port of 127.0.0.1, framed as
// engine/rooms/RoomFrames.h says (a 4-byte big-endian length, then one JSON
// object). The boss PvP mode of two game instances on this machine meets
// through it.
//
// One thread runs every connection with poll(): no thread per client, so a
// slow or silent client holds nothing but its socket. Limits: at most
// `maxClients` connections (more are accepted and closed at once), a frame
// of at most 64 KiB (a longer one, or one that is not a JSON object, closes
// the connection), at most 1 MiB waiting to go out to a client that does not
// read (then it is closed), and a client silent for 5 s is dropped.
//
// Start returns once the port listens; Stop closes every connection and
// joins the thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::rooms {

struct RoomServerOptions {
    int port = 47020;  // 0: any free port
    size_t maxClients = 1024;
    // One log line per connection and room change (off for benchmarks).
    bool logConnections = true;
    bool help = false;
    bool version = false;
};

struct RoomParseResult {
    RoomServerOptions options;
    std::string error;  // non-empty: bad command line
};

RoomParseResult ParseRoomArguments(const std::vector<std::string>& args);
std::string RoomUsageText();

class RoomServer {
public:
    static constexpr size_t kMaxOutgoing = 1u << 20;

    explicit RoomServer(RoomServerOptions options);
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    bool Start(std::string& error);
    void Stop();
    bool running() const { return running_; }
    int port() const { return port_; }
    size_t ClientCount() const { return clients_.load(); }
    size_t RoomCount() const { return rooms_.load(); }

private:
    void Run();

    RoomServerOptions options_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
    std::atomic<size_t> clients_{0};
    std::atomic<size_t> rooms_{0};
    std::thread thread_;
};

}  // namespace quorvel::rooms

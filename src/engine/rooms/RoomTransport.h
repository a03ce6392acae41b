#pragma once
// How a room client's messages travel: a TCP connection to a room service on
// this machine, or the in-process loopback. A transport only moves whole
// messages; the room client speaks the protocol over it (engine/rooms/RoomHub.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class RoomHub;

class RoomTransport {
public:
    enum class State { Opening, Open, Failed, Closed };

    virtual ~RoomTransport() = default;
    virtual State state() const = 0;
    // Why it failed or closed ("" while it works).
    virtual const std::string& error() const = 0;
    // Queues a message; dropped unless the transport is Opening or Open.
    virtual void Send(const nlohmann::json& message) = 0;
    // Moves data without blocking; appends the messages that arrived.
    virtual void Poll(std::vector<nlohmann::json>& received) = 0;
    virtual void Close() = 0;
    // True for a real network connection (its peer counts wall-clock time).
    virtual bool network() const = 0;
    // The clock this side of the connection counts in, in milliseconds.
    virtual int64_t NowMs() const = 0;

    // A TCP connection to HOST:PORT; only loopback hosts are allowed.
    static std::unique_ptr<RoomTransport> Tcp(const std::string& host, int port);
    // A peer of the process's own room hub (LoopbackRooms).
    static std::unique_ptr<RoomTransport> Loopback();
};

// The process's own room hub, for the loopback transport. Its clock is the
// engine's real time, so a headless run's timers and its rooms agree.
class LoopbackRooms {
public:
    static RoomHub& Hub();
    // Empties the hub (tests).
    static void Reset();
};

}  // namespace engine

#pragma once
// The realtime room service as the game sees it: connect with the game's
// version, join the lobby, join a random room by a room property or create
// one, set room properties, raise events to the other players, leave, and a
// clock shared with the service. Everything is asynchronous; results come
// back as callbacks from Service(), which the program runs once per frame on
// the main thread (AttachTo), so callbacks never run on another thread.
//
// Connect() looks for a room service on 127.0.0.1 at the configured port.
// When none answers and the settings allow it, the client goes on over the
// in-process loopback instead: the calls work the same, only nobody else is
// there, so a search ends alone in a room of its own.
//
// The client sends a ping every second and gives the connection up after
// `disconnectTimeoutMs` without a word from the service (OnDisconnected with
// ClientTimeout); the service drops a client silent for 5 s the same way.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/rooms/RoomTransport.h"
#include "engine/rooms/RoomValue.h"

namespace engine {

class Engine;

using RoomProps = std::map<std::string, RoomValue>;

enum class RoomDisconnectCause {
    None,
    ByClient,       // Disconnect() was called
    ConnectFailed,  // no room service and no loopback allowed
    ClientTimeout,  // the service stayed silent too long
    ServerClosed,   // the service closed the connection or dropped us
    ProtocolError,  // the service sent something that makes no sense
};
const char* RoomDisconnectCauseName(RoomDisconnectCause cause);

struct RoomInfo {
    std::string name;
    int players = 0;
    int maxPlayers = 0;
    RoomProps props;
};

struct RoomOptions {
    int maxPlayers = 2;
    bool visible = true;
    RoomProps props;
    std::vector<std::string> lobbyProps;
    int emptyRoomTtlMs = 0;
};

struct RoomSettings {
    static constexpr int kDefaultPort = 47020;
    int port = kDefaultPort;
    std::string appId = "quorvel";
    std::string appVersion = "1.0.0";
    std::string playerName;
    int64_t disconnectTimeoutMs = 5000;
    // Go on over the in-process loopback when no room service answers.
    bool loopbackFallback = true;
};

// Room callbacks; every one is optional.
class RoomCallbacks {
public:
    virtual ~RoomCallbacks() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnJoinedLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) {}
    virtual void OnCreatedRoom() {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRandomFailed(const std::string& message) {}
    virtual void OnJoinRoomFailed(const std::string& message) {}
    virtual void OnPlayerEnteredRoom(int player) {}
    virtual void OnPlayerLeftRoom(int player) {}
    virtual void OnMasterClientSwitched(int player) {}
    virtual void OnRoomPropertiesUpdate(const RoomProps& changed) {}
    virtual void OnDisconnected(RoomDisconnectCause cause) {}
    virtual void OnEvent(uint8_t code, const RoomValue& data, int sender) {}
    // An error answer of the service (a refused request).
    virtual void OnServiceError(const std::string& message) {}
};

class RoomClient {
public:
    enum class State { Disconnected, Connecting, ConnectedToMaster, JoiningLobby, InLobby, Joining, InRoom, Leaving };

    RoomClient() = default;
    ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    // The run's client (the game has one connection).
    static RoomClient& Shared();
    // Runs Service() every frame, before Update.
    int AttachTo(Engine& engine);

    RoomSettings& settings() { return settings_; }
    void AddCallbackTarget(RoomCallbacks* target);
    void RemoveCallbackTarget(RoomCallbacks* target);

    // Starts connecting; false when already connected or connecting.
    bool Connect();
    void Disconnect();
    void JoinLobby();
    void JoinRandomRoom(const RoomProps& expected);
    void CreateRoom(const RoomOptions& options);
    void SetRoomProperties(const RoomProps& props);
    // To the other players of the room, in order; false outside a room.
    bool RaiseEvent(uint8_t code, const RoomValue& data);
    void LeaveRoom();

    // Moves the connection on and runs the callbacks of what arrived.
    void Service();

    State state() const { return state_; }
    bool IsConnected() const { return state_ != State::Disconnected && state_ != State::Connecting; }
    bool IsConnectedAndReady() const {
        return state_ == State::ConnectedToMaster || state_ == State::InLobby || state_ == State::InRoom;
    }
    bool InRoom() const { return state_ == State::InRoom; }
    bool InLobby() const { return state_ == State::InLobby; }
    // Over a real network connection (not the loopback).
    bool UsesNetwork() const { return transport_ && transport_->network() && state_ != State::Disconnected; }
    bool UsesLoopback() const { return transport_ && !transport_->network() && state_ != State::Disconnected; }
    int LocalPlayer() const { return player_; }
    int MasterClient() const { return master_; }
    bool IsMasterClient() const { return InRoom() && player_ != 0 && master_ == player_; }
    const std::string& RoomName() const { return room_; }
    const std::vector<int>& Players() const { return players_; }
    const RoomProps& RoomProperties() const { return roomProps_; }
    const std::vector<RoomInfo>& RoomList() const { return roomList_; }
    // The service's clock in seconds, shared by every client of the service.
    double ServerTime() const;
    // Messages sent and received since Connect (tests, benchmarks).
    uint64_t sent() const { return sent_; }
    uint64_t received() const { return received_; }

private:
    template <class F>
    void Each(F&& f);
    void Send(const nlohmann::json& message);
    void Handle(const nlohmann::json& m);
    void Lost(RoomDisconnectCause cause, const std::string& why);
    void StartHello();
    void ResetRoom();

    RoomSettings settings_;
    std::unique_ptr<RoomTransport> transport_;
    std::vector<RoomCallbacks*> targets_;
    State state_ = State::Disconnected;
    bool helloSent_ = false;
    bool fellBack_ = false;
    int player_ = 0;
    int master_ = 0;
    std::string room_;
    std::vector<int> players_;
    RoomProps roomProps_;
    std::vector<RoomInfo> roomList_;
    int64_t lastHeardMs_ = 0;
    int64_t lastPingMs_ = 0;
    int64_t helloAtMs_ = 0;
    double offsetMs_ = 0;
    uint64_t sent_ = 0, received_ = 0;
};

}  // namespace engine

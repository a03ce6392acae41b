#pragma once
// The realtime room service's rules, apart from any transport: peers say who
// they are, meet in a lobby, join a random open room by a room property or
// open a room of their own, and raise events that reach the other players of
// their room, in order. The local room service (quorvel-rooms) runs one hub
// behind its TCP port; the in-process loopback runs one behind its calls.
//
// The messages (JSON objects with "op"), peer to hub:
//   hello      {app, version, name}       first message, exactly once
//   lobby      {}                         join the lobby (room list follows)
//   joinRandom {props: {KEY: value}}      a visible, open room of this version
//                                         whose listed properties match
//   create     {max, props, lobbyProps, visible, ttl}
//   setProps   {props}                    room properties (members only)
//   raise      {code 0-255, data: value}  to the other players of the room
//   leave      {}                         leave the room, stay connected
//   ping       {t}                        keeps the peer alive; answers pong
// and hub to peer (each with "time", the hub's clock in ms):
//   welcome {player}  lobby {rooms, players}  rooms {list}  joined {room,
//   master, players, props}  created {room}  joinRandomFailed {message}
//   entered {player}  playerLeft {player, master}  props {props}
//   event {code, sender, data}  left {}  pong {t}  error {message}
// Values (properties, event data) are typed RoomValues.
//
// Rules that protect the hub: a peer that sends anything before its hello,
// or a message of the wrong shape, is answered with an error and, for a
// broken hello, dropped; a peer silent for kSilenceMs is dropped; peers and
// rooms are capped. Clients of different versions never meet: rooms, lobby
// lists and random joins are per version. A room closes when its last
// player leaves (no time to live); when its master leaves, the longest
// present player becomes master.
//
// Not thread safe: one thread drives a hub.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/rooms/RoomValue.h"

namespace engine {

class RoomHub {
public:
    static constexpr int64_t kSilenceMs = 5000;
    static constexpr size_t kMaxPeers = 4096;
    static constexpr size_t kMaxRooms = 4096;
    static constexpr int kMaxPlayersPerRoom = 16;
    static constexpr size_t kMaxProps = 16;
    static constexpr size_t kMaxName = 64;

    using Deliver = std::function<void(const nlohmann::json& message)>;
    // The hub's clock in milliseconds.
    using Clock = std::function<int64_t()>;

    explicit RoomHub(Clock clock);

    // A new peer whose messages go to `deliver`; 0 when the hub is full.
    int Connect(Deliver deliver);
    // One message from a peer. Unknown peers are ignored.
    void Receive(int peer, const nlohmann::json& message);
    // The peer is gone (closed its connection, or was dropped).
    void Disconnect(int peer);
    // Drops every peer that has been silent too long. Call it often.
    void Tick();

    // Called when the hub drops a peer itself (silence, a broken hello), so
    // the transport can close that connection.
    std::function<void(int peer, const std::string& why)> onDrop;

    int64_t Now() const { return clock_(); }
    size_t PeerCount() const { return peers_.size(); }
    size_t RoomCount() const { return rooms_.size(); }
    // Players in the rooms of one version (tests, logs).
    size_t PlayersInRooms(const std::string& version) const;

private:
    struct Peer {
        Deliver deliver;
        int64_t lastHeard = 0;
        bool greeted = false;
        bool inLobby = false;
        std::string version;
        std::string name;
        std::string room;
    };
    struct Room {
        std::string name;
        std::string version;
        int maxPlayers = 2;
        bool visible = true;
        std::map<std::string, RoomValue> props;
        std::vector<std::string> lobbyProps;
        std::vector<int> players;  // in order of arrival
        int master = 0;
    };

    void Send(int peer, nlohmann::json message);
    void Error(int peer, const std::string& message);
    void Drop(int peer, const std::string& why);
    void Hello(int peer, Peer& p, const nlohmann::json& m);
    void JoinLobby(int peer, Peer& p);
    void JoinRandom(int peer, Peer& p, const nlohmann::json& m);
    void Create(int peer, Peer& p, const nlohmann::json& m);
    void SetProps(int peer, Peer& p, const nlohmann::json& m);
    void Raise(int peer, Peer& p, const nlohmann::json& m);
    void Enter(int peer, Peer& p, Room& room);
    void LeaveRoom(int peer, Peer& p);
    void SendRoomList(const std::string& version);
    static bool ReadProps(const nlohmann::json& j, std::map<std::string, RoomValue>& out);
    static nlohmann::json PropsJson(const std::map<std::string, RoomValue>& props);
    nlohmann::json JoinedMessage(const Room& room) const;
    bool Open(const Room& room) const;

    Clock clock_;
    int nextPeer_ = 1;
    uint64_t nextRoom_ = 1;
    std::map<int, Peer> peers_;
    std::map<std::string, Room> rooms_;
};

}  // namespace engine

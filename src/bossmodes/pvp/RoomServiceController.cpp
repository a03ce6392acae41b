/*
 * Finds an opponent through a chain of room client callbacks. Connecting leads to the lobby, the
 * lobby to a random join, and a failed join to a new room that waits for a second player. When
 * that player enters, the room owner takes the room out of the search and has the manager start
 * the match. Departures and lost connections are passed on to the manager.
 */
#include "bossmodes/pvp/RoomServiceController.h"

#include "bossmodes/pvp/BossPVPManager.h"
#include "engine/Log.h"

namespace quorvel::bossmodes {

using engine::Log;
using engine::RoomValue;

RoomServiceController::RoomServiceController(BossPVPManager& manager, engine::RoomClient& room)
    : manager_(manager), room_(room) {
    room_.settings().appVersion = kGameVersion;
    room_.settings().disconnectTimeoutMs = kDisconnectTimeoutMs;
    room_.AddCallbackTarget(this);
}

// The room client was given a pointer to this object, so it must be withdrawn here; the client
// therefore has to outlive this object.
RoomServiceController::~RoomServiceController() { room_.RemoveCallbackTarget(this); }

void RoomServiceController::OnJoinBossPvp() {
    if (room_.IsConnectedAndReady()) {
        JoinRoomAndStartGame();
        return;
    }
    // While a connection is already under way nothing is needed, since OnConnectedToMaster and
    // OnJoinedLobby go on to the join by themselves.
    if (room_.state() == engine::RoomClient::State::Disconnected) room_.Connect();
}

void RoomServiceController::JoinRoomAndStartGame() {
    Log::Info(">>>JoinRoomAndStartGame");
    room_.JoinRandomRoom({{AvailableKey, RoomValue::Bool(true)}});
}

void RoomServiceController::CreateRoom() {
    engine::RoomOptions options;
    options.maxPlayers = 2;
    options.visible = true;
    options.props[AvailableKey] = RoomValue::Bool(true);
    options.lobbyProps = {AvailableKey};
    options.emptyRoomTtlMs = 0;
    room_.CreateRoom(options);
}

// The pointer leads into roomList and becomes invalid once OnRoomListUpdate or OnDisconnected
// changes that list, so don't keep it.
const engine::RoomInfo* RoomServiceController::GetRoom(const std::string& roomName) const {
    for (const auto& r : roomList)
        if (r.name == roomName) return &r;
    return nullptr;
}

void RoomServiceController::OnConnectedToMaster() {
    Log::Info(">>> OnConnectedToMaster: player " + std::to_string(room_.LocalPlayer()) +
              (room_.UsesNetwork() ? " (room service of this machine)" : " (local loopback)"));
    room_.JoinLobby();
}

void RoomServiceController::OnJoinedLobby() {
    Log::Info(">>> OnJoinedLobby");
    JoinRoomAndStartGame();
}

void RoomServiceController::OnJoinRandomFailed(const std::string& message) {
    Log::Info(">>> OnJoinRandomFailed: " + message);
    // Creating a room with the same property lets the next searching player's random join find
    // this one.
    CreateRoom();
}

void RoomServiceController::OnCreatedRoom() { Log::Info(">>> OnCreatedRoom: " + room_.RoomName()); }

void RoomServiceController::OnJoinedRoom() {
    Log::Info(">>> OnJoinedRoom: " + room_.RoomName() + ", players " + std::to_string(room_.Players().size()));
}

void RoomServiceController::OnPlayerEnteredRoom(int player) {
    Log::Info(">>> OnPlayerEnteredRoom: player " + std::to_string(player));
    // Only the owner goes on, so the match is not started from both devices.
    if (!room_.IsMasterClient()) return;
    room_.SetRoomProperties({{AvailableKey, RoomValue::Bool(false)}});
    // The phase test keeps a late arrival from starting a match when the search is already over.
    if (manager_.isInBossPvp && manager_.phase() == BossPVPManager::Phase::Searching) manager_.StartNewMatch(true);
}

void RoomServiceController::OnPlayerLeftRoom(int player) {
    Log::Info(">>> OnPlayerLeftRoom: player " + std::to_string(player));
    manager_.OnOpoonentLeftRoom();
}

void RoomServiceController::OnDisconnected(engine::RoomDisconnectCause cause) {
    Log::Info(std::string(">>> OnDisconnected: ") + engine::RoomDisconnectCauseName(cause));
    roomList.clear();
    manager_.OnDisconnected();
}

void RoomServiceController::OnJoinRoomFailed(const std::string& message) {
    Log::Info(">>> OnJoinRoomFailed: " + message);
    OnRoomJoinRoomFailEv.Emit();
}

void RoomServiceController::OnRoomListUpdate(const std::vector<engine::RoomInfo>& rooms) {
    std::string names;
    for (const auto& r : rooms) names += " " + r.name;
    Log::Info(">>> OnRoomListUpdate: " + std::to_string(rooms.size()) + " rooms" + names);
    // Stored before the signal, so that listeners calling GetRoom see the new list.
    roomList = rooms;
    OnRoomUpdateEv.Emit();
}

}  // namespace quorvel::bossmodes

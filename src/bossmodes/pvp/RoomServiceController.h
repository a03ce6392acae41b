#pragma once
// The boss PvP side of the room service: finds a room for a match or opens
// one, closes the owner's room to random joins when the second player comes,
// and passes the room's changes on to the match (BossPVPManager).
//   Meeting: connect (game version "1.0.0", a 5 s time-out), join the lobby,
//   join a random room whose "Available" is true, else create a room of two
//   with "Available" = true and wait in it.
#include <string>
#include <vector>

#include "engine/Signal.h"
#include "engine/rooms/RoomClient.h"

namespace quorvel::bossmodes {

class BossPVPManager;

class RoomServiceController : public engine::RoomCallbacks {
public:
    static constexpr const char* AvailableKey = "Available";
    static constexpr const char* kGameVersion = "1.0.0";
    static constexpr int64_t kDisconnectTimeoutMs = 5000;

    RoomServiceController(BossPVPManager& manager, engine::RoomClient& room);
    ~RoomServiceController() override;
    RoomServiceController(const RoomServiceController&) = delete;
    RoomServiceController& operator=(const RoomServiceController&) = delete;

    engine::Signal<> OnRoomUpdateEv;
    engine::Signal<> OnRoomJoinRoomFailEv;
    std::vector<engine::RoomInfo> roomList;

    void OnJoinBossPvp();
    void JoinRoomAndStartGame();
    void CreateRoom();
    void OnQuitBossPvp() { room_.Disconnect(); }
    const std::vector<engine::RoomInfo>& GetRoomList() const { return roomList; }
    const engine::RoomInfo* GetRoom(const std::string& roomName) const;

    // engine::RoomCallbacks
    void OnConnectedToMaster() override;
    void OnJoinedLobby() override;
    void OnJoinRandomFailed(const std::string& message) override;
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnPlayerEnteredRoom(int player) override;
    void OnPlayerLeftRoom(int player) override;
    void OnDisconnected(engine::RoomDisconnectCause cause) override;
    void OnJoinRoomFailed(const std::string& message) override;
    void OnRoomListUpdate(const std::vector<engine::RoomInfo>& rooms) override;

private:
    BossPVPManager& manager_;
    engine::RoomClient& room_;
};

}  // namespace quorvel::bossmodes

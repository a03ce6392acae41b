#pragma once
// The boss PvP room events: one-byte codes with their payloads.
//   0 StartNewMatch        int array: the ally pool (8 heroes), from the room owner
//   1 OpponentSelectAlly   int: the pool index picked (0-7)
//   2 UpdateOpponentDamage 64-bit int: the sender's damage total
//   3 OpponentFightEnd     none
//   4 ChangeTurn           int array {currentTurn, lastStartTurn}
//   5 ShowSelectMainHero   int array: the main-hero pool (4 heroes), from the room owner
//   6 SelectMainHeroDone   int: the main hero chosen (0-3)
//   7 SendFightTime        double: the sender's fight time in seconds
//   8 SendBossIndex        int: the index of the fought boss, from the room owner
#include <cstdint>
#include <optional>

namespace quorvel::bossmodes {

enum class NetworkEvent : uint8_t {
    StartNewMatch = 0,
    OpponentSelectAlly = 1,
    UpdateOpponentDamage = 2,
    OpponentFightEnd = 3,
    ChangeTurn = 4,
    ShowSelectMainHero = 5,
    SelectMainHeroDone = 6,
    SendFightTime = 7,
    SendBossIndex = 8,
};

inline std::optional<NetworkEvent> ToNetworkEvent(uint8_t code) {
    if (code > 8) return std::nullopt;
    return static_cast<NetworkEvent>(code);
}

const char* NetworkEventName(NetworkEvent e);

}  // namespace quorvel::bossmodes

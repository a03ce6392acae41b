/*
 * Gives each room event a fixed name; the strings are literals, so callers must not free them.
 */
#include "bossmodes/pvp/NetworkEvent.h"

namespace quorvel::bossmodes {

const char* NetworkEventName(NetworkEvent e) {
    switch (e) {
        case NetworkEvent::StartNewMatch: return "StartNewMatch";
        case NetworkEvent::OpponentSelectAlly: return "OpponentSelectAlly";
        case NetworkEvent::UpdateOpponentDamage: return "UpdateOpponentDamage";
        case NetworkEvent::OpponentFightEnd: return "OpponentFightEnd";
        case NetworkEvent::ChangeTurn: return "ChangeTurn";
        case NetworkEvent::ShowSelectMainHero: return "ShowSelectMainHero";
        case NetworkEvent::SelectMainHeroDone: return "SelectMainHeroDone";
        case NetworkEvent::SendFightTime: return "SendFightTime";
        case NetworkEvent::SendBossIndex: return "SendBossIndex";
    }
    // Reached only by a value with no enumerator, such as 9 cast straight to the enum;
    // ToNetworkEvent turns such codes away before they get this far.
    return "?";
}

}  // namespace quorvel::bossmodes

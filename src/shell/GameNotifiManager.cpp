/*
 * Keeps the badge flags in the game session, building them on first use.
 */
#include "shell/GameNotifiManager.h"

#include <memory>

namespace quorvel::shell {
GameNotifiManager* GameNotifiManager::GetInstance() {
    return GameSession::Current().GetOrMake<GameNotifiManager>([] { return std::make_shared<GameNotifiManager>(); });
}

}  // namespace quorvel::shell

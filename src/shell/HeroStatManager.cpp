/*
 * Creates the damage total on first request and keeps it in the current session.
 */
#include "shell/HeroStatManager.h"
#include "shell/GameSession.h"

namespace quorvel::shell {

HeroStatManager* HeroStatManager::GetInstance() {
    return GameSession::Current().GetOrMake<HeroStatManager>([] { return std::make_shared<HeroStatManager>(); });
}

}  // namespace quorvel::shell

/*
 * Fetches the modifiers from the current game session, giving it a maker.
 */
#include "battle/EnemyBulf.h"
#include "shell/GameSession.h"

namespace quorvel::battle {

EnemyBulf* EnemyBulf::GetInstance() {
    return shell::GameSession::Current().GetOrMake<EnemyBulf>([] { return std::make_shared<EnemyBulf>(); });
}

}  // namespace quorvel::battle

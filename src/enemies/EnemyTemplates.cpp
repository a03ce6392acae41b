#include "enemies/EnemyTemplates.h"

namespace quorvel::enemies {

void RegisterBattleTemplates() {}

}  // namespace quorvel::enemies

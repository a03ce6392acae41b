/*
 * Gives the young's game object its fixed name on Start.
 */
#include "enemies/kinds/EnemyChildSpider.h"

#include "engine/GameObject.h"

namespace quorvel::enemies {

void EnemyChildSpider::Start() { gameObject()->name = kObjectName; }

}  // namespace quorvel::enemies

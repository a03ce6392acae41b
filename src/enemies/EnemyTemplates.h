#pragma once
// Registers the enemies' templates for the battle scene: one per enemy kind
// (named by battle::templates::EnemyTemplate), the coin and the enemy
// projectiles.

namespace quorvel::enemies {

void RegisterBattleTemplates();

}  // namespace quorvel::enemies

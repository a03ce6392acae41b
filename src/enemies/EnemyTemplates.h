#pragma once
// Registers the enemies' templates for the battle scene: one per enemy kind
// (named by battle::templates::EnemyTemplate), the coin, the enemy
// projectiles, the bosses' eggs and the death and spawn effects.

namespace quorvel::enemies {

namespace templates {
inline constexpr const char* kThornBullet = "EnemyThornBullet";
inline constexpr const char* kFrogSpit = "EnemyFrogSpit";
inline constexpr const char* kTombShot = "EnemyTombShot";
inline constexpr const char* kOrcAxe = "EnemyOrcAxe";
inline constexpr const char* kGolemStone = "EnemyGolemStone";
inline constexpr const char* kThornEgg = "EnemyThornEgg";
inline constexpr const char* kSandEgg = "EnemySandEgg";
// The burst an enemy leaves where it dies (the battle's death-effect template).
inline constexpr const char* kEnemyDieFx = "EnemyDieFx";
inline constexpr const char* kBossSpawnFx = "EnemyBossSpawnFx";
}  // namespace templates

void RegisterBattleTemplates();

}  // namespace quorvel::enemies

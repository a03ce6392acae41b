#pragma once
// Registers the enemies' templates for the battle scene: one per enemy kind
// (named by battle::templates::EnemyTemplate), the coin, the enemy
// projectiles, the bosses' eggs and the death and spawn effects.
#include <functional>
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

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

class Enemy;

void RegisterBattleTemplates();

// The body every enemy template has around the enemy component that `make`
// adds: the skeleton at `skeletonPath` (its first child), its shadow, the
// mover, the trigger, the hit-point bar, the stun mark and the buff icons.
Enemy* BuildEnemyTemplate(engine::GameObject& root, const std::string& skeletonPath, float scale,
                          const std::function<Enemy*(engine::GameObject&)>& make);

}  // namespace quorvel::enemies

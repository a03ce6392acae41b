#pragma once
// Small helpers every hero piece shares: the enemy behind a collider, the
// "Enemy" physics mask, the area hit and pool look-ups.
#include <memory>
#include <string>
#include <vector>
#include "heroes/DataNames.h"

#include "data/HeroDataModel.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
}  // namespace engine

namespace quorvel::enemies {
class Enemy;
}  // namespace quorvel::enemies

namespace quorvel::heroes {

// The mask of the "Enemy" layer, or every layer while the game has not named it
// (the tag test that follows every query keeps the result the same).
engine::LayerMask EnemyMask();
// The enemy a collider belongs to when it is tagged "Enemy"; null otherwise.
enemies::Enemy* EnemyOf(engine::Collider2D* collider);
// The enemies whose colliders overlap a circle, each once.
std::vector<enemies::Enemy*> EnemiesInCircle(engine::Vector2 center, float radius);
// Every enemy within `radius` of `center` takes the skill hit of `block`.
void AreaHit(engine::Vector2 center, float radius, HeroDataModel& block);
// The hit effect shown where a hero projectile strikes, back in its pool after 2 s.
void SpawnHitEffect(engine::Vector2 at);
// The finger (touch 0) in world coordinates through the main camera (z 0),
// whether it is held now, and whether it was let go this frame.
engine::Vector3 FingerWorldPoint();
bool FingerHeld();
bool FingerReleased();
// Lays out a hero's evolution stars: none below level 2, otherwise a centred
// row 0.5 apart for levels 2 to 4 and every star at x 0 beyond.
void LayOutStars(engine::GameObject* starParent, const std::vector<engine::GameObject*>& starObj, int level);
// The picture a skill's icon path names: a sheet sprite ("sheet+sprite"), or
// a plain asset path; empty when neither is found.
std::string SkillIconPath(const std::string& spritePath);
// A skill object's own looping sound: started only while sound effects are
// on (stopped otherwise), and stopped when the skill is over.
void StartSkillSound(engine::AudioSource* source);
void StopSkillSound(engine::AudioSource* source);
// Stores a battle switch as a preference (1 on, 0 off) and saves.
void StoreSwitch(const char* key, bool on);
// A float clamped into the 64-bit range, then rounded half to even.
int64_t RoundHalfEven(double value);

}  // namespace quorvel::heroes

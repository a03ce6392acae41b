#pragma once
// Small measures the enemy kinds share: where the castle is and how far.
#include <string>

#include "engine/Math.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace quorvel::enemies {

// The castle's position: its controller's, else the battle's castle point.
engine::Vector3 CastlePosition();
engine::GameObject* CastleObject();
// Distance in x and y from `t` to the castle.
float DistanceToCastle(const engine::Transform& t);
// Takes a projectile of `templateName` from the "Bullet" pool at `at`, aims
// it along `dir` and gives it `damage`; false when the template is missing.
bool ShootAtCastle(const std::string& templateName, engine::Vector3 at, engine::Vector3 dir, float damage,
                   float stun = -1);

}  // namespace quorvel::enemies

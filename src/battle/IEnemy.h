#pragma once
// What the battle flow needs of an enemy. The enemy component implements it;
// the spawner and the castle see enemies only through it.
#include <vector>

#include "data/EnemyModel.h"
#include "engine/Math.h"
#include "engine/Signal.h"

namespace engine {
class Collider2D;
class Component;
class GameObject;
class SkeletonRenderer;
}  // namespace engine

namespace quorvel::battle {

class IEnemy {
public:
    virtual ~IEnemy() = default;

    // The definition copy this enemy fights with.
    data::EnemyModel curEnemy;
    // Enabled by the spawner when it registers an enemy made by another.
    engine::Collider2D* collider = nullptr;
    // The mover; disabling it stops the enemy.
    engine::Component* moveObj = nullptr;
    // Its play speed is set at spawn.
    engine::SkeletonRenderer* skeletonAnimation = nullptr;

    // Raised by SetEnemy each time the enemy is given its model.
    engine::Signal<IEnemy*> OneEnemySpawning;
    // Raised once at the end of the enemy's death, after its effects and after
    // its routines are stopped.
    engine::Signal<IEnemy*> OnEnemyDieing;
    // No enemy raises it; kept for the handlers that subscribe to it.
    engine::Signal<IEnemy*> OneEnemyAttacking;

    virtual engine::GameObject* EnemyObject() const = 0;
    virtual void SetEnemy(const data::EnemyModel& model) = 0;
    // As above with `hp` as hit points (the model's blood when hp <= 0) and no extra speed.
    virtual void SetEnemy(const data::EnemyModel& model, int hp) = 0;
    virtual void SetBossPos(const std::vector<engine::Vector2>& positions) = 0;
    virtual void AttackByLarvaTrap(float bloodPercent) = 0;
    virtual bool IsDead() const = 0;
};

}  // namespace quorvel::battle

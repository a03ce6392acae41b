#pragma once
// The wave driver of the boss scenes, as the battle and the enemies reach it
// when the scene has no campaign spawner (EnemyWaveManager::Instance is null
// there): the castle's fall, enemies that other enemies make, and summons.
// The boss modes implement it and set Instance while their driver lives.
#include <string>

#include "engine/Math.h"

namespace quorvel::battle {

class IEnemy;

class IEndlessWaveDriver {
public:
    virtual ~IEndlessWaveDriver() = default;

    // The driver of the running boss scene; null elsewhere.
    static inline IEndlessWaveDriver* Instance = nullptr;

    // The castle fell (the battle status is set already).
    virtual void OnGameOver() = 0;
    // An enemy made by another one: a copy of definition `parentID` typed
    // Archer, set up with `hp` and counted among the living.
    virtual void AddEnemy(IEnemy* enemy, int parentID, int hp) = 0;
    // A summoned enemy of template `enemyTemplate` with definition `enemyID`
    // at `pos`; `blood` above 0 replaces the definition's hit points.
    virtual IEnemy* BossCallEnemySpawn(const std::string& enemyTemplate, engine::Vector2 pos, int enemyID,
                                       float blood) = 0;
    // An enemy a boss placed itself (its clones).
    virtual void SpawnNewEnemy(IEnemy* enemy) = 0;
};

}  // namespace quorvel::battle

#pragma once
// The campaign wave spawner: spawns the level's waves from the enemy pool,
// hands out the coins killed enemies drop, counts kills and decides victory.
#include <string>
#include <vector>

#include "data/LevelModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Signal.h"

namespace quorvel::battle {

class IEnemy;

class EnemyWaveManager : public engine::Component {
public:
    // The spawner of the running campaign battle; null elsewhere.
    static EnemyWaveManager* Instance;

    // The battle's boss markers, handed to every enemy set up here.
    std::vector<engine::Vector2> bossPos;
    // Raised once per enemy death.
    engine::Signal<> OnEnemyKill;
    int numbEnemyKill = 0;
    int collectedMoney = 0;
    // The enemies alive that hold off victory.
    std::vector<IEnemy*> listEnemy;

    // An enemy made by another enemy: a copy of definition `parentID` typed
    // Archer, set up with `hp` and counted among the living.
    void AddEnemy(IEnemy* enemy, int parentID, int hp);
    // A boss's minion from template `enemyTemplate` at (posX, posY) with the
    // definition `enemyID`; minions do not hold off victory.
    IEnemy* BossCallEnemySpawn(const std::string& enemyTemplate, float posX, float posY, int enemyID);
    // Hooks the spawner's handlers to an enemy made elsewhere.
    void SpawnNewEnemy(IEnemy* enemy);
    // The death handler: kill counts, the coin, the next wave, victory.
    void OnEnemyDieing(IEnemy* enemy);
    void CollectMoney(int value);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace quorvel::battle

#include "battle/EnemyWaveManager.h"

#include <algorithm>

#include "battle/IEnemy.h"
#include "engine/Log.h"

namespace quorvel::battle {

EnemyWaveManager* EnemyWaveManager::Instance = nullptr;

void EnemyWaveManager::Awake() { Instance = this; }

void EnemyWaveManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void EnemyWaveManager::AddEnemy(IEnemy* enemy, int /*parentID*/, int /*hp*/) {
    if (!enemy) return;
    SpawnNewEnemy(enemy);
    listEnemy.push_back(enemy);
}

IEnemy* EnemyWaveManager::BossCallEnemySpawn(const std::string& /*enemyTemplate*/, float /*posX*/, float /*posY*/,
                                              int /*enemyID*/) {
    return nullptr;
}

void EnemyWaveManager::SpawnNewEnemy(IEnemy* enemy) {
    if (!enemy) return;
    enemy->SetBossPos(bossPos);
}

void EnemyWaveManager::OnEnemyDieing(IEnemy* enemy) {
    ++numbEnemyKill;
    listEnemy.erase(std::remove(listEnemy.begin(), listEnemy.end(), enemy), listEnemy.end());
    OnEnemyKill.Emit();
}

void EnemyWaveManager::CollectMoney(int value) { collectedMoney += value; }

}  // namespace quorvel::battle

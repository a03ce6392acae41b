#include "enemies/kinds/EnemyGiantSpider.h"

#include "battle/BattleNames.h"
#include "battle/EnemyWaveManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/pool/PoolManager.h"

namespace quorvel::enemies {

void EnemyGiantSpider::EnemyDie(engine::Vector2 direction) {
    if (IsDead()) return;
    DieLook(direction, 0.15f, true);
    StopEnemyRoutines();
    const engine::Vector3 p = transform().position();
    const int hp = static_cast<int>(_childHPPercent * curEnemy.blood / 100.0f);
    auto& pools = engine::PoolManager::Get();
    for (int i = 0; i < _noOfChilds; ++i) {
        engine::GameObject* obj =
            pools.Spawn(battle::pools::kEnemy, _childSpider, {p.x - 1 + static_cast<float>(i), p.y, p.z});
        auto* child = obj ? obj->GetComponent<Enemy>() : nullptr;
        if (!child) {
            // A broken young never keeps the spider's own death from being counted.
            engine::Log::Error("EnemyGiantSpider: the young template '" + _childSpider + "' has no enemy");
            if (obj) pools.Despawn(obj);
            continue;
        }
        if (auto* waves = battle::EnemyWaveManager::GetInstance()) {
            waves->AddEnemy(child, curEnemy.charID, hp);
        } else {
            data::EnemyModel young = curEnemy;
            young.enemyType = data::EnemyType::Archer;
            child->SetEnemy(young, hp);
        }
    }
    // After the young are counted among the living, so the wave goes on while they live.
    OnEnemyDieing.Emit(this);
}

}  // namespace quorvel::enemies

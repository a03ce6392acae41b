/*
 * Two events arm the same delayed Return(): enabling the component with _autoDespawn set, or
 * calling StartDespawn(). Return() then despawns an object its pools count as spawned and merely
 * deactivates it otherwise.
 */
#include "shell/AutoDestroy.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/pool/PoolManager.h"

namespace quorvel::shell {
using namespace engine;

void AutoDestroy::OnEnable() {
    // The default duration of 0.5 therefore fires 0.7 after enabling.
    if (_autoDespawn)
        Invoke(
            "AutoDestroy", [this] { Return(); }, _autoDespawnDuration + 0.2f);
}

void AutoDestroy::StartDespawn(const std::string& poolName, float afterTime) {
    _poolName = poolName;
    Invoke(
        "AutoDestroy", [this] { Return(); }, afterTime);
}

void AutoDestroy::Return() {
    GameObject* go = gameObject();
    PoolManager* pools = Engine::Current() ? PoolManager::Find(*Engine::Current()) : nullptr;
    if (pools && pools->IsSpawned(go)) {
        pools->Despawn(go);
    } else {
        go->SetActive(false);
    }
}

}  // namespace quorvel::shell

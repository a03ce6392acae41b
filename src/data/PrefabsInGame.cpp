/*
 * Finds template names by id in two lists, and keeps the component reachable through the
 * scene-instance slot from Awake until OnDestroy. Both list lookups share one bounds-checked
 * helper.
 */
#include "data/PrefabsInGame.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace quorvel::data {

namespace {

const std::string& Pick(const std::vector<std::string>& list, int id, const char* table) {
    // Results are returned by reference, so the empty one has to outlive the call.
    static const std::string none;
    // Ids start at 1, so id 1 reads slot 0. Subtracting in long long keeps the smallest int from
    // overflowing.
    const long long index = id - 1LL;
    if (index < 0 || index >= static_cast<long long>(list.size())) {
        engine::Log::Warning(std::string("PrefabsInGame: no template in ") + table + " for id " + std::to_string(id));
        return none;
    }
    return list[static_cast<size_t>(index)];
}

}  // namespace

void PrefabsInGame::Awake() { engine::SceneInstance<PrefabsInGame>::Publish(this, *this); }

void PrefabsInGame::OnDestroy() { engine::SceneInstance<PrefabsInGame>::Withdraw(this); }

PrefabsInGame* PrefabsInGame::GetInstance() {
    if (auto* live = engine::SceneInstance<PrefabsInGame>::Get()) return live;
    auto* object = engine::GameObject::Create("PrefabsInGame");
    return object->AddComponent<PrefabsInGame>();
}

const std::string& PrefabsInGame::GetMainHero(int heroId) const {
    return Pick(prefabsMainHero, heroId, "prefabsMainHero");
}

const std::string& PrefabsInGame::GetPrefabsSupport(int supportId) const {
    return Pick(prefabsSupport, supportId, "prefabsSupport");
}

}  // namespace quorvel::data

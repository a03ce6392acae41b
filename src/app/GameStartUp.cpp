#include "app/GameStartUp.h"

#include <optional>

#include "data/GameDataManager.h"
#include "data/GamePrefabsManager.h"
#include "home/CraftManager.h"
#include "store/LootBoxManager.h"

namespace quorvel::app {

void GameStartUp::Install() {
    using data::GameDataManager;
    // The recipe catalogue, then the loot boxes, once the roster is loaded.
    GameDataManager::featureStartUps = {
        [] { home::CraftManager::GetInstance(); },
        [] { store::LootBoxManager::GetInstance(); },
    };
    GameDataManager::featureResets = {
        [] {
            if (store::LootBoxManager::_instance) store::LootBoxManager::_instance->ResetData();
        },
    };
    data::GamePrefabsManager::lootBoxKind = [](int lootBoxID) -> std::optional<int> {
        auto* boxes = store::LootBoxManager::_instance.get();
        auto box = boxes ? boxes->GetTreaSureModelWithID(lootBoxID) : nullptr;
        if (!box) return std::nullopt;
        return static_cast<int>(box->treasureType);
    };
}

}  // namespace quorvel::app

#include <optional>

#include "app/Wiring.h"
#include "data/GameDataManager.h"
#include "data/GamePrefabsManager.h"
#include "data/TreaSureModel.h"
#include "home/CraftManager.h"
#include "rewards/GameItemManager.h"
#include "store/BlackMarketManager.h"
#include "store/LootBoxManager.h"

namespace quorvel::app {

void WireData() {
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
        [] {
            if (store::BlackMarketManager::_instance) store::BlackMarketManager::_instance->ResetData();
        },
    };
    // The loot boxes keep their open counters in the store.
    data::TreaSureModel::counterRow = [](int id) { return store::LootBoxManager::GetInstance()->CounterRow(id); };
    data::TreaSureModel::saveCounterRow = [](const data::LootBoxDBModel& row) {
        store::LootBoxManager::GetInstance()->SaveLootBoxDbModel(row);
    };
    // The granter reaches the recipes and the loot boxes above it.
    rewards::GameItemManager::catalogues = {
        [](int recipeID) { return home::CraftManager::GetInstance()->GetCraftModelByID(recipeID); },
        [] { home::CraftManager::GetInstance()->CheckCanCraftItem(); },
        [](int lootBoxID) { return store::LootBoxManager::GetInstance()->GetTreaSureModelWithID(lootBoxID); },
    };
    data::GamePrefabsManager::lootBoxKind = [](int lootBoxID) -> std::optional<int> {
        auto* boxes = store::LootBoxManager::_instance.get();
        auto box = boxes ? boxes->GetTreaSureModelWithID(lootBoxID) : nullptr;
        if (!box) return std::nullopt;
        return static_cast<int>(box->treasureType);
    };
}

}  // namespace quorvel::app

#include <optional>

#include "app/Wiring.h"
#include "data/DataServices.h"
#include "engine/Log.h"
#include "home/CraftManager.h"
#include "store/BlackMarketManager.h"
#include "store/LootBoxManager.h"

namespace quorvel::app {

void WireData() {
    auto& data = data::DataServices::Get();
    // The recipe catalogue, then the loot boxes, once the roster is loaded.
    data.featureStartUps = [] {
        return std::vector<std::function<void()>>{
            [] { home::CraftManager::GetInstance(); },
            [] { store::LootBoxManager::GetInstance(); },
        };
    };
    // Each manager's own reset; one that was never made has nothing to reset.
    data.resetFeatures = [] {
        if (GameSession::Current().Find<store::LootBoxManager>()) store::LootBoxManager::GetInstance()->ResetData();
        if (GameSession::Current().Find<store::BlackMarketManager>())
            store::BlackMarketManager::GetInstance()->ResetData();
    };
    // The loot boxes keep their open counters in the store.
    data.lootBoxCounterRow = [](int id) { return store::LootBoxManager::GetInstance()->CounterRow(id); };
    data.saveLootBoxCounterRow = [](const data::LootBoxDBModel& row) {
        store::LootBoxManager::GetInstance()->SaveLootBoxDbModel(row);
    };
    data.lootBoxKind = [](int lootBoxID) -> std::optional<int> {
        auto* boxes = GameSession::Current().Find<store::LootBoxManager>();
        auto box = boxes ? boxes->GetTreaSureModelWithID(lootBoxID) : nullptr;
        if (!box) return std::nullopt;
        return static_cast<int>(box->treasureType);
    };
    // Boss PvP is not built yet: no fight is ever on, and its line-up lists no items.
    data.isInBossPvp = [] { return false; };
    data.pvpAllyItems = [](int) {
        engine::Log::Warning("Boss PvP screens are not built yet: an ally of its line-up gets no items");
        return std::vector<std::shared_ptr<data::ItemModel>>{};
    };
}

}  // namespace quorvel::app

#include <optional>

#include "app/Wiring.h"
#include "bossmodes/pvp/BossPVPManager.h"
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
    // The hero stats read the drafted boss PvP line-up while a PvP fight is on
    // (or while the computer's rate is worked out): a match left open on the
    // home screen never changes another battle's heroes.
    data.isInBossPvp = [] {
        auto* pvp = bossmodes::BossPVPManager::Instance;
        return pvp && pvp->isInBossPvp && (pvp->isMatchStarted || bossmodes::BossPVPManager::lineupStats);
    };
    data.pvpAllyItems = [](int charID) {
        auto* pvp = bossmodes::BossPVPManager::Instance;
        return pvp ? pvp->playerLineup.GeIAlliestemModel(charID) : std::vector<std::shared_ptr<data::ItemModel>>{};
    };
}

}  // namespace quorvel::app

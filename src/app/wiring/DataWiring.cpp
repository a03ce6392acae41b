#include <optional>

#include "app/Wiring.h"
#include "battle/CastleManager.h"
#include "bossmodes/pvp/BossPVPManager.h"
#include "data/ContentRules.h"
#include "data/DataServices.h"
#include "data/FileUtils.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "home/CraftManager.h"
#include "shell/LocalizationManager.h"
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
            // The castle and the English texts are checked at the start, not
            // found missing in a battle or on a screen of raw keys.
            [] {
                const auto& castles = battle::CastleManager::GetInstance()->listCastle.listCastle;
                data::ContentRules::CheckNotEmpty("data/gameCastle", "listCastle", castles.size());
                for (size_t i = 0; i < castles.size(); ++i)
                    data::ContentRules::CheckNotEmpty("data/gameCastle",
                                                      "listCastle[" + std::to_string(i) + "].listLevelUp",
                                                      castles[i] ? castles[i]->listLevelUp.size() : 0);
            },
            [] {
                const std::string file = std::string(shell::LocalizationManager::kResourceFolder) +
                                         shell::LocalizationManager::kFallbackLanguage;
                const auto text = engine::Resources::LoadPackedText(file);
                shell::LocalizationManager::Dictionary english;
                std::string error;
                if (text && !shell::LocalizationManager::ParseDictionary(*text, english, error))
                    throw data::StaticDataError(file + ".json: (file): " + error);
                data::ContentRules::CheckNotEmpty(file + ".json", "(file)", english.size());
            },
        };
    };
    // Each manager's own reset; one that was never made has nothing to reset.
    data.resetFeatures = [] {
        if (shell::GameSession::Current().Find<store::LootBoxManager>())
            store::LootBoxManager::GetInstance()->ResetData();
        if (shell::GameSession::Current().Find<store::BlackMarketManager>())
            store::BlackMarketManager::GetInstance()->ResetData();
    };
    // The loot boxes keep their open counters in the store.
    data.lootBoxCounterRow = [](int id) { return store::LootBoxManager::GetInstance()->CounterRow(id); };
    data.saveLootBoxCounterRow = [](const data::LootBoxDBModel& row) {
        store::LootBoxManager::GetInstance()->SaveLootBoxDbModel(row);
    };
    data.lootBoxKind = [](int lootBoxID) -> std::optional<int> {
        auto* boxes = shell::GameSession::Current().Find<store::LootBoxManager>();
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

#include "app/GameStartUp.h"

#include <optional>

#include "battle/BattleServices.h"
#include "battle/GamePlayController.h"
#include "battle/SceneChange.h"
#include "data/BonusItems.h"
#include "data/GameDataManager.h"
#include "data/GamePrefabsManager.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "home/CraftManager.h"
#include "online/KvrClientAPI.h"
#include "online/SyndataManager.h"
#include "rewards/GameItemManager.h"
#include "screens/MainController.h"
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

    // The battle reaches the rooms above it through its service slots.
    auto& battle = battle::BattleServices::Get();
    battle.findRecipe = [](int id) { return home::CraftManager::GetInstance()->GetCraftModelByID(id); };
    battle.grantRecipe = [](int id, int count) {
        data::BonusItems reward;
        reward.bonusItemTypes = data::BonusItems::BonusItemType::Recipe;
        reward.itemID = id;
        rewards::GameItemManager::GetInstance()->ClaimBonusItemNum(reward, count);
    };
    battle.grantMaterial = [](const data::BonusMaterial& m) { rewards::GameItemManager::GetInstance()->ClaimItem(m); };
    battle.unlockMainHero = [](int id) { rewards::GameItemManager::GetInstance()->UnlockMainHero(id); };
    battle.reportStage = [](int zone, int stage, int stars) {
        auto login = data::PlayerManager::GetInstance()->GetPlayerSaveLoginDBModel();
        const std::string user = login && login->userId ? *login->userId : "";
        KvrClientAPI::PlayStage(user, zone, stage, stars, [](const KvrResponse& r) {
            engine::Log::Info("PlayStage response => success:" + std::string(r.success ? "True" : "False") +
                              ", data:" + r.data + ", message:" + r.message);
        });
    };
    battle.pushCloudSave = [] { SyndataManager::PushChangedTables(); };
    battle::sceneChanger = [](const std::string& scene) {
        if (auto* host = screens::MainController::GetInstance())
            host->goToScecen(scene);
        else
            engine::Log::Warning("No popup host to change to '" + scene + "'");
    };
    battle::GamePlayController::showAlert = [](const std::string& title, const std::string& text) {
        if (auto* host = screens::MainController::GetInstance()) host->ShowAlert(title, text);
    };
}

}  // namespace quorvel::app

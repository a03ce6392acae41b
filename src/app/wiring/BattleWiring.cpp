#include "app/Wiring.h"
#include "battle/BattleServices.h"
#include "battle/GamePlayController.h"
#include "battle/SceneChange.h"
#include "data/BonusItems.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "home/CraftManager.h"
#include "online/KvrClientAPI.h"
#include "online/SyndataManager.h"
#include "rewards/GameItemManager.h"
#include "screens/MainController.h"

namespace quorvel::app {

void WireBattle() {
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
    battle.hostPopupOpen = [] {
        auto* host = screens::MainController::instance.get();
        return host && host->AnyPopupOpen();
    };
    battle::sceneChanger = [](const std::string& scene) {
        if (auto* host = screens::MainController::GetInstance())
            host->goToScecen(scene);
        else
            engine::Log::Warning("No popup host to change to '" + scene + "'");
    };
    battle::fastSceneChanger = [](const std::string& scene) {
        if (auto* host = screens::MainController::GetInstance())
            host->goToScecenFast(scene);
        else
            engine::Log::Warning("No popup host to change to '" + scene + "'");
    };
    battle::GamePlayController::showAlert = [](const std::string& title, const std::string& text) {
        if (auto* host = screens::MainController::GetInstance()) host->ShowAlert(title, text);
    };
}

}  // namespace quorvel::app

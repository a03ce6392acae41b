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
#include "home/HomeServices.h"
#include "home/map/MapServices.h"
#include "online/KvrClientAPI.h"
#include "online/SyndataManager.h"
#include "online/TopUserManager.h"
#include "rewards/GameItemManager.h"
#include "screens/MainController.h"
#include "store/LootBoxManager.h"

#include <SDL.h>

namespace quorvel::app {

namespace {

// The home screens reach the popup host, the game server and the system
// through their service slots. The cloud push is plugged in by the cloud save.
void InstallHomeServices() {
    using home::HostPopup;
    using screens::MainController;
    auto& home = home::HomeServices::Get();
    home.pushAllData = [](std::function<void()> done) {
        // Nothing started (a push or a pull still holds the tables): the tick is over.
        auto finished = std::make_shared<std::function<void()>>(std::move(done));
        if (!SyndataManager::PushChangedTables([finished] {
                if (*finished) (*finished)();
            }) &&
            *finished)
            (*finished)();
    };
    home.showAlert = [](const std::string& title, const std::string& text) {
        if (auto* host = MainController::GetInstance()) host->ShowAlert(title, text);
    };
    home.showPopupConfirm = [](const std::string& title, const std::string& content, const std::string& yes,
                               std::function<void()> yesAction, std::function<void()> noAction) {
        if (auto* host = MainController::GetInstance())
            host->ShowPopupConfirm(title, content, yes, std::move(yesAction), std::move(noAction));
    };
    home.showHostPopup = [](HostPopup popup) {
        MainController* host = MainController::GetInstance();
        if (!host) return;
        switch (popup) {
            case HostPopup::Money: host->ShowPopupMoney(); break;
            case HostPopup::ExchangeGem: host->ShowPopupExchangeGem(); break;
            case HostPopup::Subscribe: host->ShowPopupSubscribe(); break;
            case HostPopup::DetailSubscribe: host->ShowPopupDetailSubscribe(); break;
            case HostPopup::BonusStartPack: host->ShowPopupBonusStartPack(); break;
            case HostPopup::BonusSpecialPack:
                host->ShowRegistryPopup(MainController::kPopupBonusSpecialPack, MainController::Placement::Last());
                break;
            case HostPopup::AlliesPack: host->showPopupAlliesPack(); break;
            case HostPopup::Rate: host->ShowPopupRate(); break;
            case HostPopup::SevenDayGift: host->ShowPopup7DayGift(); break;
            case HostPopup::Event: host->ShowPopupEvent(); break;
            case HostPopup::LuckySpin: host->ShowPopupLuckySpin(); break;
            case HostPopup::Profile: host->ShowPopupProfile(); break;
            case HostPopup::BonusPack:
                host->ShowRegistryPopup(MainController::kPopupBonusPack, MainController::Placement::Last());
                break;
            case HostPopup::HeroPack:
            case HostPopup::SaleOff:
                host->ShowRegistryPopup(MainController::kPopupBonusIAPPack, MainController::Placement::Last());
                break;
        }
    };
    home.checkTopCP = [](int64_t cp) { TopUserManager::GetInstance()->CheckTopCP(cp); };
    home.copyToClipboard = [](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) engine::Log::Warning("Clipboard: " + std::string(SDL_GetError()));
    };
}

}  // namespace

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
    InstallHomeServices();
    battle::fastSceneChanger = [](const std::string& scene) {
        if (auto* host = screens::MainController::GetInstance())
            host->goToScecenFast(scene);
        else
            engine::Log::Warning("No popup host to change to '" + scene + "'");
    };
    battle::GamePlayController::showAlert = [](const std::string& title, const std::string& text) {
        if (auto* host = screens::MainController::GetInstance()) host->ShowAlert(title, text);
    };

    // The map and castle screens reach the host's alerts.
    auto& map = home::MapServices::Get();
    map.showAlert = battle::GamePlayController::showAlert;
    map.showAlertNoCoins = [] {
        if (auto* host = screens::MainController::GetInstance()) host->ShowAlertNoCoins("", "");
    };
    map.showAlertNoGem = [] {
        if (auto* host = screens::MainController::GetInstance()) host->ShowAlertNoGem("", "");
    };
}

}  // namespace quorvel::app

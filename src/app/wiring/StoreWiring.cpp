/*
 * Connects the store's slots to the popup host, the home controllers and the reward services.
 * Screens are looked up when a slot is called, so a slot that needs an absent one does nothing or
 * answers null or false. The loot box info slots prefer the home hub and turn to the host's own
 * popup when there is no hub. The item and ally reloads are passed on to the rewards slots, which
 * must be filled before the store calls them.
 */
#include <SDL.h>

#include "app/Wiring.h"
#include "data/GameDataManager.h"
#include "engine/Log.h"
#include "home/craft/ItemRecipeUI.h"
#include "home/heroes/HeroHomeTab.h"
#include "home/heroes/HeroUIController.h"
#include "home/hub/HomeController.h"
#include "home/popups/GamePopupController.h"
#include "rewards/RewardsServices.h"
#include "screens/MainController.h"
#include "screens/PopupAddMoneyUI.h"
#include "shell/PopupController.h"
#include "store/ListIAPManager.h"
#include "store/PopupLootBoxInfo.h"
#include "store/StoreServices.h"

namespace quorvel::app {

namespace {

// May return null, so each caller tests the result before using it.
screens::MainController* Host() { return engine::SceneInstance<screens::MainController>::Get(); }

// The popup host's loot-box popup when no home hub is there to open one.
store::PopupLootBoxInfo* HostLootBox() {
    screens::MainController* host = Host();
    engine::GameObject* p = host ? host->LootBoxPopup() : nullptr;
    if (!p) return nullptr;
    // A popup with a PopupController is opened through it; one without is simply activated.
    if (auto* pc = p->GetComponent<shell::PopupController>())
        pc->ShowPopup();
    else
        p->SetActive(true);
    p->SetAsLastSibling();
    // The object is already showing at this point, so a null from here means that it carries no
    // PopupLootBoxInfo.
    return p->GetComponent<store::PopupLootBoxInfo>();
}

}  // namespace

// The store reaches the popup host's shared popups and the home popup hub
// through its slots.
void WireStore() {
    using screens::MainController;
    auto& store = store::StoreServices::Get();
    store.showPopupLoading = [](bool show) {
        if (auto* host = Host()) host->ShowPopupLoading(show);
    };
    store.showAddMoney = [](int64_t coins, int64_t gems, int64_t stamina, int64_t raid, const std::string& vip) {
        auto* host = Host();
        engine::GameObject* notice = host ? host->ShowPopupAddMoney() : nullptr;
        if (auto* ui = notice ? notice->GetComponent<screens::PopupAddMoneyUI>() : nullptr)
            ui->SetAddMoney(coins, gems, stamina, raid, vip);
    };
    store.showAlert = [](const std::string& title, const std::string& content) {
        if (auto* host = Host()) host->ShowAlert(title, content);
    };
    store.showAlertNoGem = [] {
        if (auto* host = Host()) host->ShowAlertNoGem("", "");
    };
    store.showAlertNoCoins = [] {
        if (auto* host = Host()) host->ShowAlertNoCoins("", "");
    };
    store.showPopupConfirm = [](const std::string& title, const std::string& content, const std::string& yes,
                                std::function<void()> yesAction) {
        // yesAction arrives by value, so the lambda owns it and can move it on to the host. The
        // store supplies just this one action; the last argument stays null.
        if (auto* host = Host()) host->ShowPopupConfirm(title, content, yes, std::move(yesAction), nullptr);
    };
    store.closePopupConfirm = [] {
        auto* host = Host();
        engine::GameObject* confirm = host ? host->popupConfirm.get() : nullptr;
        // The confirm popup can exist and be hidden, in which case there is nothing to close.
        if (!confirm || !confirm->activeSelf()) return;
        // The isClosing test keeps a repeated request from calling ClosePopup again while a close
        // is under way.
        if (auto* pc = confirm->GetComponent<shell::PopupController>(); pc && !pc->isClosing()) pc->ClosePopup();
    };
    store.showPopupItemDetail = [](const data::BonusItems&) {
        if (auto* host = Host()) host->ShowPopupItemDetail();
    };
    store.showItemDetail = [](const data::ItemModel&) {
        if (auto* host = Host()) host->ShowPopupItemDetail();
    };
    store.showPopupAlliesDetail = [](const data::CharacterModel&) {
        if (auto* host = Host())
            host->ShowRegistryPopup(MainController::kPopupAlliesDetail, MainController::Placement::At(4));
    };
    store.showHostPopup = [](int id) -> engine::GameObject* {
        auto* host = Host();
        if (!host) return nullptr;
        // Ids with a show method of their own go through it, and the object is then read from the
        // registry under the same id. For example, kPopupLuckySpin runs ShowPopupLuckySpin and
        // RegistryPopup(id) supplies the return value. An id not listed goes to ShowRegistryPopup,
        // which shows and returns in one step, so a popup that needs its own show method must have
        // a case here.
        switch (id) {
            case MainController::kPopupBonusStartPack: host->ShowPopupBonusStartPack(); break;
            case MainController::kPopupBonusSpecialPack: host->ShowPopupBonusSpecialPack(); break;
            case MainController::kPopupLuckySpin: host->ShowPopupLuckySpin(); break;
            case MainController::kPopupLuckySpinGold: host->ShowPopupLuckySpinGold(); break;
            case MainController::kPopupIAPSubscribe: host->ShowPopupSubscribe(); break;
            case MainController::kPopupDetailSubscribe: host->ShowPopupDetailSubscribe(); break;
            case MainController::kPopupPackAllies: host->showPopupAlliesPack(); break;
            default: return host->ShowRegistryPopup(id, MainController::Placement::First());
        }
        return host->RegistryPopup(id);
    };
    store.closeCurrentHostPopup = [] {
        auto* host = Host();
        // True only when there is a host and its CloseCurrentPopup reports true, so the caller can
        // tell whether a popup was closed.
        return host && host->CloseCurrentPopup();
    };
    store.openLootBox = [](data::TreaSureModel& box, int numbOpen) {
        if (auto* host = Host()) host->OpenLootBox(box, numbOpen);
    };
    store.showPackPopup = [](int packID) {
        // The pack is looked up after the host test, so without a host the pack list is not
        // touched.
        if (auto* host = Host())
            host->ShowPopupBonusPack(store::ListIAPManager::GetInstance()->GetInAppModelWithPackID(packID));
    };
    store.showSaleOffPopup = [](int packID) {
        if (auto* host = Host()) host->ShowPopupBonusIAPPack(packID);
    };
    store.showLootBoxRewards = [](const std::shared_ptr<data::TreaSureModel>& box,
                                  const std::vector<std::shared_ptr<data::TreasureItemModel>>& rewards) {
        if (auto* host = Host()) host->ShowLootBoxRewards(box, rewards);
    };
    // The home popup hub, or the host's own loot-box popup outside the home scene.
    store.showPopupLootBoxInfo = [](const std::shared_ptr<data::TreaSureModel>& box, int numbOpen, bool tutorial) {
        // A hub's answer is final here: its false goes back to the caller and the host's popup is
        // not tried. The quest slot of the same name differs, going on to the host after a false.
        if (auto* hub = home::GamePopupController::GetInstance())
            return hub->ShowPopupLootBoxInfo(box, numbOpen, tutorial);
        store::PopupLootBoxInfo* popup = HostLootBox();
        if (popup) popup->SetLootBoxData(box, numbOpen, tutorial);
        // Tells the caller whether a popup took the box, since HostLootBox gives null without a
        // host or without the component.
        return popup != nullptr;
    };
    store.showPopupLootBoxFreeInfo = [](const std::shared_ptr<data::TreaSureModel>& box, store::LootBoxItemUI* cell) {
        if (auto* hub = home::GamePopupController::GetInstance()) return hub->ShowPopupLootBoxFreeInfo(box, cell);
        store::PopupLootBoxInfo* popup = HostLootBox();
        if (popup) popup->SetLootBoxFreeData(box, cell);
        return popup != nullptr;
    };
    store.showAllyReward = [](const data::CharacterModel& ally) {
        if (auto* hub = home::GamePopupController::GetInstance())
            hub->ShowPopupAlliesReward(&ally, true);
        else
            engine::Log::Info("New ally: " + ally.name);
    };
    store.showHomeTutorialCastle = [] {
        if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupCastle();
    };
    store.showNotifiVipUser = [](bool show) {
        if (auto* hub = home::HomeController::GetInstance()) hub->ShowNotifiVipUser(show);
    };
    store.showNotifiLuckySpin = [](bool show) {
        if (auto* hub = home::HomeController::GetInstance()) hub->ShowNotifiLuckySpin(show);
    };
    // The rewards slot is read when this one is called, not copied during wiring, so a slot
    // replaced later is the one that runs.
    store.reloadItemLists = [] { rewards::RewardsServices::Get().reloadItemList(); };
    store.reloadAllies = [] { rewards::RewardsServices::Get().reloadAllies(); };
    // The heroes tab redraws the hero a pack just brought; the craft tab's
    // recipe list shows the recipes a box just granted.
    store.reloadHeroScreen = [] {
        // Both the tab and its current hero panel can be null, and either one ends the reload
        // quietly.
        if (auto* tab = home::HeroHomeTab::GetInstance())
            if (home::HeroUIController* panel = tab->GetCurrentHero()) panel->ReloadData();
    };
    store.reloadRecipeList = [] {
        if (auto* recipes = home::ListItemRecipeUI::GetInstance()) recipes->ReloadItem();
    };
    store.goToScene = [](const std::string& scene) {
        if (auto* host = Host()) host->goToScecen(scene, true);
    };
    store.openUrl = [](const std::string& url) {
        engine::Log::Info("Open page: " + url);
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;  // headless: the line above is all
        // SDL_OpenURL returns 0 on success. On failure SDL_GetError holds the reason, read at once
        // because a later SDL error would replace it.
        if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning(std::string("Open page: ") + SDL_GetError());
    };
}

}  // namespace quorvel::app

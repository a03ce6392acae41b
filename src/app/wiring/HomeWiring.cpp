/*
 * Fills two sets of service slots, one for the home screens and one for the map and castle
 * screens. Most functions look up the popup host or a manager when called and forward the request,
 * so the screens need not know those types. Some carry logic of their own: the cloud push, the
 * choice of a pack to offer, the quest panel, the weapon on a figure and the tab locks. Slots that
 * return a popup give null when there is no host, and callers have to expect that.
 */
#include <SDL.h>

#include <memory>

#include "app/Wiring.h"
#include "app/wiring/StandIns.h"
#include "bossmodes/pvp/BossPVPManager.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteSheet.h"
#include "engine/ui/Button.h"
#include "heroes/weapons/HeroWeaponManager.h"
#include "home/HomeServices.h"
#include "home/craft/ItemRecipeUI.h"
#include "home/hub/HomeController.h"
#include "home/items/DetailGameItemController.h"
#include "home/items/ListItemTabController.h"
#include "home/map/MapServices.h"
#include "home/popups/GamePopupController.h"
#include "online/SyndataManager.h"
#include "online/TopUserManager.h"
#include "quests/EventQuests.h"
#include "quests/QuestPanel.h"
#include "screens/MainController.h"
#include "screens/PopupListReward.h"
#include "screens/StageGate.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "store/SaleOffManager.h"

namespace quorvel::app {

// The home screens reach the popup host, the game server and the system
// through their service slots. The cloud push is plugged in by the cloud save.
void WireHome() {
    using home::HostPopup;
    using screens::MainController;
    auto& home = home::HomeServices::Get();
    home.pushAllData = [](std::function<void()> done) {
        // Taking the choice also clears it, so one pending choice opens the sync scene once and
        // the next call pushes as usual. done still runs on this path, since the caller waits for
        // it either way.
        if (TakeCloudSaveChoice()) {
            MainController::GetInstance()->goToScecen("SynDataScene");
            if (done) done();
            return;
        }
        // Nothing started (a push or a pull still holds the tables): the tick is over.
        auto finished = std::make_shared<std::function<void()>>(std::move(done));
        // A push that starts runs the callback when it ends; one that does not start returns false
        // and the callback runs here. Both paths need the same function, which has already been
        // moved out of done, hence the shared pointer. An empty callback is skipped on either
        // path.
        if (!online::SyndataManager::PushChangedTables([finished] {
                if (*finished) (*finished)();
            }) &&
            *finished)
            (*finished)();
    };
    // The profile's account popup: this device's save goes up as the
    // account's (every table, above the cloud's version), on the popup host
    // so that it outlives the hub; or the cloud-save choice opens.
    home.keepDeviceSave = [](std::function<void(bool)> done) {
        // The routine belongs to the host, not to the caller, and done is moved into it because
        // the answer comes after this function has returned.
        MainController::GetInstance()->StartCoroutine(online::SyndataManager::PushAllData(
            {},
            [done = std::move(done)](const online::SyndataManager::PushReport& r) {
                // Success means that no table failed and the push was not stopped; a single failed
                // table already gives false.
                if (done) done(r.failed == 0 && !r.stopped);
            },
            online::SyndataManager::PushMode::Everything));
    };
    home.openCloudSaveChoice = [] { MainController::GetInstance()->goToScecen("SynDataScene"); };
    home.showAlert = [](const std::string& title, const std::string& text) {
        MainController::GetInstance()->ShowAlert(title, text);
    };
    home.showPopupConfirm = [](const std::string& title, const std::string& content, const std::string& yes,
                               std::function<void()> yesAction, std::function<void()> noAction) {
        MainController::GetInstance()->ShowPopupConfirm(title, content, yes, std::move(yesAction), std::move(noAction));
    };
    // The home code names a popup by enum value and this switch picks the host's method. There is
    // no default, so a new value does nothing until it gets a case here.
    home.showHostPopup = [](HostPopup popup) {
        MainController* host = MainController::GetInstance();
        switch (popup) {
            case HostPopup::Money: host->ShowPopupMoney(); break;
            case HostPopup::ExchangeGem: host->ShowPopupExchangeGem(); break;
            case HostPopup::Subscribe: host->ShowPopupSubscribe(); break;
            case HostPopup::DetailSubscribe: host->ShowPopupDetailSubscribe(); break;
            case HostPopup::BonusStartPack: host->ShowPopupBonusStartPack(); break;
            case HostPopup::BonusSpecialPack: host->ShowPopupBonusSpecialPack(); break;
            case HostPopup::AlliesPack: host->showPopupAlliesPack(); break;
            case HostPopup::Rate: host->ShowPopupRate(); break;
            case HostPopup::SevenDayGift: host->ShowPopup7DayGift(); break;
            case HostPopup::PushReward: host->ShowPopupNotificationMoneyPush(); break;
            case HostPopup::Event: host->ShowPopupEvent(); break;
            case HostPopup::LuckySpin: host->ShowPopupLuckySpin(); break;
            case HostPopup::Profile: host->ShowPopupProfile(); break;
            case HostPopup::TopUser: host->ShowPopupTopUser(); break;
            // Opens the same popup as BonusSpecialPack above; the two values differ only for the
            // caller.
            case HostPopup::BonusPack: host->ShowPopupBonusSpecialPack(); break;
            case HostPopup::HeroPack: {
                // The pack of the first main hero the player does not have.
                auto* store = data::PlayerManager::GetInstance();
                // Heroes are tried in the order 2, 3, 4. A player with hero 2 but not 3 gets pack
                // 34, whether or not hero 4 is there. Pack 37 is also the answer when all three
                // are owned.
                int pack = 37;
                for (auto [hero, id] : {std::pair{2, 37}, std::pair{3, 34}, std::pair{4, 36}})
                    if (!store->GetMainHeroWithID(hero)) {
                        pack = id;
                        break;
                    }
                host->ShowPopupBonusIAPPack(pack);
                break;
            }
            case HostPopup::SaleOff: {
                auto* saleOff = store::SaleOffManager::GetInstance();
                const auto& today = saleOff->curSaleOffDBModel;
                // Falls back to pack 300 when there is no sale record or its pack id is 0 or less.
                host->ShowPopupBonusIAPPack(today && today->packID > 0 ? today->packID : 300);
                break;
            }
        }
    };
    home.showListReward = [](engine::GameObject* popup, const std::vector<data::BonusItems>& rewards) {
        // A null popup, or one without the list component, is passed over and the rewards are not
        // shown.
        if (auto* list = popup ? popup->GetComponent<screens::PopupListReward>() : nullptr)
            list->ShowListReward(rewards);
    };
    // The quest panel opens under the popup hub, which darkens the screen
    // behind it and closes it for the back key.
    home.showQuestPanel = [] {
        quests::QuestPanel* panel = quests::QuestPanel::GetInstance();
        if (!panel) {
            // A scene without the panel still answers the tap.
            if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowStandIn("QuestPanel", "home_quest");
            return;
        }
        if (auto* hub = home::GamePopupController::GetInstance()) {
            // With another hub popup already open the tap is dropped, so the quest panel does not
            // open on top of it.
            if (hub->isOpen) return;
            hub->ShowFiltered(panel->gameObject(), -1);
        }
        // Reached with or without a hub: the hub only adds its frame around the panel, and the
        // panel still has to show its own content.
        panel->Show();
    };
    home.checkTopCP = [](int64_t cp) { online::TopUserManager::GetInstance()->CheckTopCP(cp); };
    home.showAlertNoCoins = [] {
        if (auto* host = MainController::GetInstance()) host->ShowAlertNoCoins("", "");
    };
    home.showAlertNoGem = [] {
        if (auto* host = MainController::GetInstance()) host->ShowAlertNoGem("", "");
    };
    home.closeHostConfirm = [] {
        auto* host = MainController::GetInstance();
        engine::GameObject* confirm = host ? host->popupConfirm.get() : nullptr;
        // Nothing to do without a host, without a confirm popup or when it is already hidden, so
        // callers need not check first.
        if (!confirm || !confirm->activeSelf()) return;
        // The popup's own controller does the closing when there is one; switching the object off
        // is for a popup without it.
        if (auto* pc = confirm->GetComponent<shell::PopupController>())
            pc->ClosePopup();
        else
            confirm->SetActive(false);
    };
    // The popup is returned so that the caller can go on working with it.
    home.showPopupItemDetail = []() -> engine::GameObject* {
        auto* host = MainController::GetInstance();
        return host ? host->ShowPopupItemDetail() : nullptr;
    };
    home.showPopupSellItem = []() -> engine::GameObject* {
        auto* host = MainController::GetInstance();
        return host ? host->ShowRegistryPopup(MainController::kPopupSellItem, MainController::Placement::First())
                    : nullptr;
    };
    home.showPopupAlliesDetail = []() -> engine::GameObject* {
        auto* host = MainController::GetInstance();
        return host ? host->ShowRegistryPopup(MainController::kPopupAlliesDetail, MainController::Placement::At(4))
                    : nullptr;
    };
    // A figure's weapon goes through the hero weapon drawer of the battle's heroes.
    home.equipWeapon = [](engine::GameObject* figure, const std::string& picture) {
        if (!figure) return;
        // The drawer is added the first time a figure gets a weapon and found again on later
        // calls, so a figure does not collect several.
        auto* drawer = figure->GetComponent<heroes::HeroWeaponManager>();
        if (!drawer) {
            drawer = figure->AddComponent<heroes::HeroWeaponManager>();
            drawer->_slot = "weapon";
            drawer->_templateAttachment = "weapon";
        }
        // No picture means no weapon to equip, so only Init runs.
        if (picture.empty()) {
            drawer->Init();
            return;
        }
        // If the picture does not load, Equip is not called and the drawer stays as it was. Every
        // picture is passed as a Sword, whatever it shows.
        if (auto sprite = engine::SpriteSheet::LoadSprite(picture))
            drawer->Equip(std::make_shared<heroes::EquipAsset>(heroes::EquipType::Sword, *sprite));
    };

    // Boss PvP: the hub leaves a match left open when it loads, and its button searches.
    home.exitBossMatch = [] {
        // Reads Instance directly, so with no manager there is no match to leave and nothing
        // happens.
        if (auto* pvp = bossmodes::BossPVPManager::Instance) pvp->ExitMatch();
    };
    home.findBossOpponent = [] { bossmodes::BossPVPManager::GetInstance()->FindOpoonent(); };
    home.checkEventQuest = [] { quests::EventQuestManager::GetInstance()->CheckEventQuest(); };
    // The quest panel's badges of a type.
    home.updateQuestBadges = [](int questType) {
        // The type arrives as a plain number and is cast unchecked, so it must be a value of
        // QuestType. Without a panel there are no badges to update.
        if (quests::QuestPanel* panel = quests::QuestPanel::GetInstance())
            panel->UpdateNewClaimable(static_cast<data::QuestType>(questType));
    };
    home.lockTab = [](engine::GameObject* button, int index, int zoneID, int stageID, engine::GameObject* padlock,
                      std::function<void(int)> open) {
        // Call this once per button: each call adds another lock and connects another click
        // handler.
        auto* lock = button->AddComponent<screens::FeatureLock>();
        lock->zoneID = zoneID;
        lock->stageID = stageID;
        lock->imgLock = engine::Ref<engine::GameObject>(padlock);
        // The tab's action is stored in the lock and not connected to the button, so a click goes
        // through the lock before the tab can open.
        lock->_gameTabBar = std::move(open);
        // An object without a Button still gets its lock, but no click reaches it.
        if (auto* b = button->GetComponent<engine::ui::Button>())
            b->onClick.Connect([ref = engine::Ref<screens::FeatureLock>(lock), index] {
                // The handler holds a reference that it checks on each click, so a click after the
                // lock is gone does nothing.
                if (auto* l = ref.get()) l->OnTabButtonClicked(index);
            });
    };
    home.copyToClipboard = [](const std::string& text) {
        // SDL returns 0 on success. A failure is only logged; the caller is not told.
        if (SDL_SetClipboardText(text.c_str()) != 0) engine::Log::Warning("Clipboard: " + std::string(SDL_GetError()));
    };

    // The map and castle screens reach the host's alerts.
    auto& map = home::MapServices::Get();
    // The map has its own slot set, so it can show alerts without depending on the home slots,
    // though both end at the same host.
    map.showAlert = [](const std::string& title, const std::string& text) {
        MainController::GetInstance()->ShowAlert(title, text);
    };
    map.showAlertNoCoins = [] { MainController::GetInstance()->ShowAlertNoCoins("", ""); };
    map.showAlertNoGem = [] { MainController::GetInstance()->ShowAlertNoGem("", ""); };
}

}  // namespace quorvel::app

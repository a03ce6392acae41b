/*
 * Opens one store screen on a bare canvas, picked by scene name. Each registered scene builds the
 * canvas and a component that loads a throwaway save with demo money, unless the session already
 * has a player store. It then waits for the store to be initialized and hands the canvas to a
 * chain of name tests. Most screens are popups of the shared host, while the shop page and the
 * hero pack are built straight onto the canvas.
 */
#include "app/StorePreviewScene.h"

#include <string>

#include "app/PreviewSave.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "home/settings/PlayerController.h"
#include "screens/MainController.h"
#include "shell/ScreenKit.h"
#include "store/HeroPackUI.h"
#include "store/IAPMoneyController.h"
#include "store/ListIAPManager.h"
#include "store/LocalStoreService.h"
#include "store/LootBoxManager.h"
#include "store/PopupLootBoxInfo.h"
#include "store/StoreTemplates.h"
#include "store/TabShopController.h"

namespace quorvel::app {
namespace {

using namespace engine;
using K = quorvel::shell::ScreenKit;
using data::GameDataManager;

// A player worth showing the store to: past the tutorial, in zone 3, with
// money to spend.
void DemoProgress() {
    // Changes the loaded player record in place, so it has to follow a successful load. The save
    // comes last to include every field set here.
    auto& player = *GameDataManager::GetInstance()->playerData->_playerdata;
    player.zoneID = 3;
    player.stageID = 4;
    player.money = 250000;
    player.diamond = 5000;
    player.Tutorial = 9;
    player.coinLootBox = 5;
    player.gemLootBox = 1;
    Preferences::Shared().SetInt("FreeSpin", 1);
    data::PlayerManager::GetInstance()->SavePlayerData();
}

// The shop page with the currency bar over it.
void ShopPage(GameObject* canvas) {
    // Built from back to front: background, shade, page, then the bar. The images added here do
    // not take raycasts, so the decoration does not catch presses meant for the page.
    GameObject* bg = K::Fill(canvas, "Background");
    K::AddImage(bg, "title_background")->raycastTarget = false;
    GameObject* shade = K::Fill(canvas, "Shade");
    K::AddImage(shade, "", Color{10, 6, 20, 90})->raycastTarget = false;
    GameObject* page = K::Fill(canvas, "ShopTab");
    store::BuildShopTab(page);
    GameObject* bar = K::Place(canvas, "TopBar", 0, 0, 1080, 176);
    K::AddImage(bar, "", Color{20, 12, 28, 170})->raycastTarget = false;
    auto* panel = bar->AddComponent<home::PlayerController>();
    // The three chips sit 256 apart, at x 168, 424 and 680, and start with empty text.
    auto coins = K::CurrencyChip(bar, "icon_coin", "", 168, 40);
    auto gems = K::CurrencyChip(bar, "icon_gem", "", 424, 40);
    auto stamina = K::CurrencyChip(bar, "icon_stamina", "", 680, 40);
    panel->lblMoney = Ref<ui::Text>(coins.value);
    panel->lblGem = Ref<ui::Text>(gems.value);
    panel->lblStamina = Ref<ui::Text>(stamina.value);
    // Called once all three labels are assigned, since the panel has nothing to write to before
    // that.
    panel->UpdatePlayerData();
}

// Needs the game data, the popup host and the catalogue in place, as most branches use them
// without a check. A name that matches no branch shows nothing.
void Show(const std::string& scene, GameObject* canvas) {
    auto* host = screens::MainController::GetInstance();
    auto* catalogue = store::ListIAPManager::GetInstance();
    if (scene == "StoreShopTab" || scene == "StoreBlackMarket") {
        ShopPage(canvas);
        // The black market is the same shop page, scrolled to its section once the page has been
        // built.
        if (scene == "StoreBlackMarket")
            if (auto* tab = canvas->GetComponentInChildren<store::TabShopController>(true)) tab->ScrollToBlackMarket();
    } else if (scene == "StoreGemShop") {
        host->ShowPopupMoney();
    } else if (scene == "StorePack") {
        host->ShowPopupBonusPack(catalogue->GetInAppModelWithPackID(32));
    } else if (scene == "StoreBonusPacks") {
        host->ShowPopupBonusSpecialPack();
    } else if (scene == "StoreSaleOff") {
        host->ShowPopupBonusIAPPack(308);
    } else if (scene == "StoreStarterPack") {
        host->ShowPopupBonusStartPack();
    } else if (scene == "StoreVip") {
        host->ShowPopupSubscribe();
    } else if (scene == "StoreVipDetail") {
        // The level is set before the popup opens, so the detail screen finds a subscribed player.
        // It changes only the record in memory; this function does not save it.
        GameDataManager::GetInstance()->playerData->_playerdata->vipLevel = 2;
        host->ShowPopupDetailSubscribe();
    } else if (scene == "StoreAllyPacks") {
        host->showPopupAlliesPack();
    } else if (scene == "StoreExchange") {
        host->ShowPopupExchangeGem();
    } else if (scene == "StoreLootBox" || scene == "StoreLootBoxOpening") {
        // Both loot box scenes use the box with id 4: one shows its information popup, the other
        // goes straight to opening it. Without that box the canvas stays empty.
        auto box = store::LootBoxManager::GetInstance()->GetTreaSureModelWithID(4);
        if (!box) return;
        if (scene == "StoreLootBox") {
            if (GameObject* p = host->LootBoxPopup()) {
                // The popup is made active before its component receives the box.
                p->SetActive(true);
                if (auto* ui = p->GetComponent<store::PopupLootBoxInfo>()) ui->SetLootBoxData(box, 0, false);
            }
        } else {
            host->OpenLootBox(*box, 10);
        }
    } else if (scene == "StoreLuckySpin") {
        host->ShowPopupLuckySpin();
    } else if (scene == "StoreGoldenSpin") {
        host->ShowPopupLuckySpinGold();
    } else if (scene == "StoreHeroPack") {
        GameObject* bg = K::Fill(canvas, "Background");
        K::AddImage(bg, "title_background")->raycastTarget = false;
        GameObject* panel = K::Panel(canvas, "panel_stone", {120, 600, 840, 700}, nullptr);
        // The same pack supplies the ribbon's title and the cell's contents, so the two lookups
        // must keep the same id. The result is used unchecked here, so the catalogue has to
        // contain that pack.
        K::Ribbon(panel, catalogue->GetInAppModelWithPackID(34)->packName, {100, -60, 640, 140}, 52);
        store::HeroPackUI* cell = store::BuildHeroPackCell(panel, 210, 300);
        cell->SetHeroPack(catalogue->GetInAppModelWithPackID(34));
    } else if (scene == "StorePurchaseSheet") {
        // The answer mode is set before the purchase starts, so that BuyPack meets a store that
        // asks. In the other order the purchase would begin under the earlier mode.
        store::LocalStoreService::Shared().SetAnswer(store::LocalStoreService::Answer::Ask);
        store::IAPMoneyController::BuyPack(3, nullptr);
    }
}

// Loads the game as a start would (on a save of its own, "store-preview" in
// the data folder, unless a run is under way), then shows the screen.
class StorePreview : public Component {
public:
    std::string scene;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    Routine Run() {
        // A session that already has a player store keeps its own progress: neither the throwaway
        // save nor the demo money is applied to it.
        if (!shell::GameSession::Current().Find<data::PlayerManager>()) {
            // The throwaway save, removed again when the program ends.
            bool loaded = false;
            co_await LoadGameOnPreviewSave(PreviewSaveFolder(), true, loaded);
            // After a failed load the routine ends here with the canvas empty; the loader has
            // already logged the reason.
            if (!loaded) co_return;
            DemoProgress();
        }
        // The store answers at once headless; its prices come a frame after.
        while (!store::IAPMoneyController::GetInstance()->IsInitialized()) co_await NextFrame();
        // The component sits on the canvas object itself, so this passes the canvas that the
        // screens are built on.
        Show(scene, gameObject());
    }
};

}  // namespace

void RegisterStorePreviewScenes() {
    // Each name must match a branch in Show exactly; one that does not would still register, but
    // open as an empty canvas.
    for (const char* name :
         {"StoreShopTab", "StoreGemShop", "StorePack", "StoreBonusPacks", "StoreSaleOff", "StoreStarterPack",
          "StoreVip", "StoreVipDetail", "StoreAllyPacks", "StoreExchange", "StoreLootBox", "StoreLootBoxOpening",
          "StoreLuckySpin", "StoreGoldenSpin", "StoreBlackMarket", "StoreHeroPack", "StorePurchaseSheet"}) {
        // Makes an owned string for the lambda, which keeps its own copy until the scene is
        // loaded.
        const std::string scene = name;
        SceneManager::Register(scene, [scene](Scene&) {
            GameObject* root = GameObject::Create("Store Canvas");
            root->AddComponent<ui::RectTransform>();
            root->AddComponent<ui::Canvas>();
            // The name is set right after the component is added, because Run passes it to Show.
            root->AddComponent<StorePreview>()->scene = scene;
        });
    }
}

}  // namespace quorvel::app

#pragma once
// What the store needs from the rooms above it: the popup host's shared
// popups and the home popup hub. The app fills every slot at start-up
// (app/wiring/StoreWiring.cpp); a call of an empty slot reports itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/BonusItems.h"
#include "data/CharacterModel.h"
#include "data/ItemModel.h"
#include "data/TreaSureModel.h"
#include "engine/ServiceSlot.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::store {

class LootBoxItemUI;

struct StoreServices {
    // The popup host.
    engine::ServiceSlot<void(bool show)> showPopupLoading{"store.showPopupLoading"};
    engine::ServiceSlot<void(int64_t coins, int64_t gems, int64_t stamina, int64_t raidTickets,
                             const std::string& vipText)>
        showAddMoney{"store.showAddMoney"};
    engine::ServiceSlot<void(const std::string& title, const std::string& content)> showAlert{"store.showAlert"};
    engine::ServiceSlot<void()> showAlertNoGem{"store.showAlertNoGem"};
    engine::ServiceSlot<void()> showAlertNoCoins{"store.showAlertNoCoins"};
    // The shared yes/no popup; the yes action closes it (closePopupConfirm).
    engine::ServiceSlot<void(const std::string& title, const std::string& content, const std::string& yesLabel,
                             std::function<void()> yesAction)>
        showPopupConfirm{"store.showPopupConfirm"};
    engine::ServiceSlot<void()> closePopupConfirm{"store.closePopupConfirm"};
    // The item-detail popup for a reward or an item definition; the ally details.
    engine::ServiceSlot<void(const data::BonusItems& item)> showPopupItemDetail{"store.showPopupItemDetail"};
    engine::ServiceSlot<void(const data::ItemModel& item)> showItemDetail{"store.showItemDetail"};
    engine::ServiceSlot<void(const data::CharacterModel& ally)> showPopupAlliesDetail{"store.showPopupAlliesDetail"};
    // The host's registry popups by id (the store's popups among them).
    engine::ServiceSlot<engine::GameObject*(int id)> showHostPopup{"store.showHostPopup"};
    engine::ServiceSlot<bool()> closeCurrentHostPopup{"store.closeCurrentHostPopup"};
    // The granted-box opening of the popup host (nothing is paid).
    engine::ServiceSlot<void(data::TreaSureModel& box, int numbOpen)> openLootBox{"store.openLootBox"};

    // The host's pack popup (id 2) for one catalogue pack.
    engine::ServiceSlot<void(int packID)> showPackPopup{"store.showPackPopup"};
    // The screens that show what a purchase changed, when they are open.
    engine::ServiceSlot<void()> reloadHeroScreen{"store.reloadHeroScreen"};
    engine::ServiceSlot<void()> reloadItemLists{"store.reloadItemLists"};
    engine::ServiceSlot<void()> reloadRecipeList{"store.reloadRecipeList"};
    engine::ServiceSlot<void()> reloadAllies{"store.reloadAllies"};
    // The new-ally reward popup of the home popup hub.
    engine::ServiceSlot<void(const data::CharacterModel& ally)> showAllyReward{"store.showAllyReward"};
    // Leaves for another scene behind the cover.
    engine::ServiceSlot<void(const std::string& scene)> goToScene{"store.goToScene"};
    // The home badges: the VIP claim and the free spin.
    engine::ServiceSlot<void(bool show)> showNotifiVipUser{"store.showNotifiVipUser"};
    engine::ServiceSlot<void(bool show)> showNotifiLuckySpin{"store.showNotifiLuckySpin"};
    // The host's pack popup for a pack or sale-off id (id 9).
    engine::ServiceSlot<void(int packID)> showSaleOffPopup{"store.showSaleOffPopup"};
    // The home popup hub: the loot-box popup for a box (detail, or a paid
    // opening of `numbOpen`) or a shop cell's free box; false when the hub
    // refused (a popup is opening).
    engine::ServiceSlot<bool(const std::shared_ptr<data::TreaSureModel>& box, int numbOpen, bool tutorial)>
        showPopupLootBoxInfo{"store.showPopupLootBoxInfo"};
    engine::ServiceSlot<bool(const std::shared_ptr<data::TreaSureModel>& box, LootBoxItemUI* cell)>
        showPopupLootBoxFreeInfo{"store.showPopupLootBoxFreeInfo"};
    // The reveal of boxes opened and granted already (a golden spin's box).
    engine::ServiceSlot<void(const std::shared_ptr<data::TreaSureModel>& box,
                             const std::vector<std::shared_ptr<data::TreasureItemModel>>& rewards)>
        showLootBoxRewards{"store.showLootBoxRewards"};
    // The home tutorial popup at its allies step.
    engine::ServiceSlot<void()> showHomeTutorialCastle{"store.showHomeTutorialCastle"};
    // The shop's loot-box guide: 1 while its step waits; showing it.
    engine::ServiceSlot<int()> tutorialTreasureStatus{"store.tutorialTreasureStatus"};
    engine::ServiceSlot<void()> showTutorialTreasure{"store.showTutorialTreasure"};
    // Opens a web page in the browser (the terms of use).
    engine::ServiceSlot<void(const std::string& url)> openUrl{"store.openUrl"};

    static StoreServices& Get() {
        static StoreServices services;
        return services;
    }
};

}  // namespace quorvel::store

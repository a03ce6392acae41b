/*
 * Switches the item popup between its panels and hands each shown panel its item. Each show method
 * sets the state of all three panels, so nothing stays open from the call before. UpgradeItem
 * opens the upgrade panel on top and passes along the detail panel it was opened from, and
 * disabling the popup closes that upgrade panel again.
 */
#include "home/items/PopupItemsController.h"

#include "engine/GameObject.h"
#include "home/items/ItemDetailUIController.h"
#include "home/items/ItemUpgradeController.h"
#include "shell/PopupController.h"

namespace quorvel::home {

namespace {

// A panel that isn't set is skipped, so a popup may lack some of them.
void Show(const engine::Ref<ItemDetailUIController>& panel, bool on) {
    if (auto* p = panel.get()) p->gameObject()->SetActive(on);
}

}  // namespace

void PopupItemsController::showItemDetail(std::shared_ptr<data::ItemModel> item) {
    Show(itemDetail, true);
    Show(itemDetailEquip, false);
    Show(itemDetailSelect, false);
    if (auto* p = itemDetail.get()) p->SetItemDetail(std::move(item), nullptr);
}

void PopupItemsController::showItemEquipDetail(std::shared_ptr<data::ItemModel> item) {
    Show(itemDetail, false);
    Show(itemDetailEquip, true);
    Show(itemDetailSelect, false);
    if (auto* p = itemDetailEquip.get()) p->SetItemDetail(std::move(item), nullptr);
}

void PopupItemsController::showItemDetailWithCurEquip(std::shared_ptr<data::ItemModel> curItem,
                                                      std::shared_ptr<data::ItemModel> equipItem) {
    Show(itemDetail, false);
    Show(itemDetailSelect, true);
    Show(itemDetailEquip, true);
    // The selected item's panel also gets the worn item to compare with, while the worn item's own
    // panel gets none.
    if (auto* p = itemDetailSelect.get()) p->SetItemDetail(curItem, equipItem.get());
    if (auto* p = itemDetailEquip.get()) p->SetItemDetail(equipItem, nullptr);
}

void PopupItemsController::UpgradeItem(std::shared_ptr<data::ItemModel> itemUpgrade, ItemDetailUIController* detail) {
    ItemUpgradeController* upgrade = itemUpgradeController.get();
    if (!upgrade) return;
    upgrade->gameObject()->SetActive(true);
    if (auto* pc = upgrade->GetComponent<shell::PopupController>()) pc->ShowPopup();
    // The panel is active before it receives its item, and itemUpgrade is moved from here, so it
    // can't be used after this call.
    upgrade->SetItemDetail(std::move(itemUpgrade), detail);
}

void PopupItemsController::OnDisable() {
    if (ItemUpgradeController* upgrade = itemUpgradeController.get()) upgrade->gameObject()->SetActive(false);
}

}  // namespace quorvel::home

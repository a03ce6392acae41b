/*
 * Relays inventory changes to the item grids of one screen. A reload goes to each grid marked
 * active, while an equip touches only the grid that GetCurrentTab picks, where the item put on
 * loses its cell and the item taken off gets one. The object publishes itself on start and
 * withdraws on destroy, so GetInstance finds it only between the two.
 */
#include "home/items/ListItemTabController.h"

#include "battle/SceneChange.h"
#include "engine/GameObject.h"
#include "home/items/ListItemUIController.h"
#include "shell/Lang.h"

namespace quorvel::home {

void ListItemTabController::Start() { engine::SceneInstance<ListItemTabController>::Publish(this, *this); }

void ListItemTabController::OnDestroy() { engine::SceneInstance<ListItemTabController>::Withdraw(this); }

void ListItemTabController::OnEnable() {
    shell::Lang* lang = shell::Lang::GetInstance();
    for (auto& t : langEquipment)
        if (auto* text = t.get()) text->text = lang->getString("equipment");
    for (auto& t : langMaterial)
        if (auto* text = t.get()) text->text = lang->getString("material");
    if (auto* text = autoEquip.get()) text->text = lang->getString("auto_equip");
}

void ListItemTabController::ReloadItemList() {
    for (const auto* grid :
         {&listItemWeapon, &listItemArmor, &listItemArtifact, &listItemAll, &listItemMetarial, &listItemMaterial})
        if (ListItemUIController* g = grid->get(); g && g->isActive) g->LoadListItem();
}

ListItemUIController* ListItemTabController::GetCurrentTab() const {
    switch (curTab) {
        case 1: return listItemWeapon.get();
        case 2: return listItemArmor.get();
        case 3: return listItemArtifact.get();
        case 0: return listItemAll.get();
        default: break;
    }
    // With curTab outside 0 to 3, the first grid whose object is switched on wins, and the
    // material grid is tried last.
    for (const auto* grid : {&listItemWeapon, &listItemArmor, &listItemArtifact, &listItemAll})
        if (ListItemUIController* g = grid->get(); g && g->gameObject()->activeSelf()) return g;
    if (ListItemUIController* g = listItemMetarial.get(); g && g->gameObject()->activeSelf()) return g;
    return nullptr;
}

void ListItemTabController::MoveCells(const std::shared_ptr<data::ItemModel>& equipItem,
                                      const std::shared_ptr<data::ItemModel>& curItem) {
    ListItemUIController* grid = GetCurrentTab();
    if (!grid) return;
    // curItem comes off the hero and returns to the grid; equipItem goes on and leaves it. The
    // grid skips a null on either side, so filling an empty slot only removes a cell.
    grid->AddNewItem(curItem);
    grid->RemoveItem(equipItem);
}

void ListItemTabController::SellAllItem() { battle::GoToScene(kSellScene); }

}  // namespace quorvel::home

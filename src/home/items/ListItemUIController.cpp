/*
 * Fills a grid from a filtered and sorted copy of one item list, reusing the cells it already
 * holds. Enabling starts a delayed load; LoadListItem then updates, makes, hides or destroys cells
 * until the cache matches the list. AddNewItem and RemoveItem change single cells between loads
 * and also write the item's equip flag. The map cells_ and the key list order_ describe the same
 * cells, so MakeCell and Forget change them together.
 */
#include "home/items/ListItemUIController.h"

#include <algorithm>
#include <unordered_set>

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "home/items/ItemUI.h"
#include "shell/GameSession.h"

namespace quorvel::home {

// Returns the list by value, so the caller can filter and sort without changing the player's own
// order. The items inside are shared pointers, so a change to an item is seen by all its holders.
std::vector<std::shared_ptr<data::ItemModel>> ListItemUIController::SourceList(data::CharacterType heroType,
                                                                               bool debug) {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    if (!dm) return {};
    using C = data::CharacterType;
    if (debug) {
        switch (heroType) {
            case C::Knight: return dm->GetlisItemArmorModel().listItemModel;
            case C::Archer: return dm->GetlisItemWeaponModel().listItemModel;
            case C::Magic: return dm->GetlisItemArtifactModel().listItemModel;
            case C::All: return dm->GetlisItemWeaponModel().listItemModel;
            case C::Material: return dm->GetlisItemMaterialModel().listItemModel;
        }
        return {};
    }
    data::PlayerData* roster = dm->playerData.get();
    if (!roster) return {};
    switch (heroType) {
        case C::Knight: return roster->listItemKnightModel.listItemModel;
        case C::Archer: return roster->listItemArcherModel.listItemModel;
        case C::Magic: return roster->listItemMageModel.listItemModel;
        case C::All: return roster->listItemAllModel.listItemModel;
        case C::Material: return roster->listItemMaterialModel.listItemModel;
    }
    return {};
}

void ListItemUIController::OnEnable() {
    isActive = true;
    if (isLoadListItem) return;
    isLoadListItem = true;
    StartCoroutine(LoadListItemOnActive());
}

void ListItemUIController::OnDisable() {
    isActive = false;
    // The pending load dies with the disable; the next enable schedules one.
    isLoadListItem = false;
}

engine::Routine ListItemUIController::LoadListItemOnActive() {
    co_await engine::WaitSeconds(kLoadDelay);
    isLoadListItem = false;
    // A parent may have been switched off during the wait, so the whole hierarchy is checked, not
    // just this object.
    if (gameObject()->activeInHierarchy()) LoadListItem();
}

// Null means either that the key isn't cached or that its reference is empty. RemoveItem looks
// into cells_ itself to tell the two apart.
ItemUI* ListItemUIController::Cell(int key) const {
    auto it = cells_.find(key);
    return it == cells_.end() ? nullptr : it->second.get();
}

size_t ListItemUIController::VisibleCells() const {
    size_t n = 0;
    for (const auto& [key, cell] : cells_)
        if (cell && cell->gameObject()->activeSelf()) ++n;
    return n;
}

ItemUI* ListItemUIController::MakeCell(int key) {
    if (!itemPrefabs || !listItemUI) return nullptr;
    ItemUI* cell = itemPrefabs(listItemUI.get());
    if (!cell) return nullptr;
    cell->gameObject()->transform().localScale = {1, 1, 1};
    // A key that is still cached keeps its place, so replacing a lost cell doesn't list the key
    // twice.
    if (!cells_.count(key)) order_.push_back(key);
    cells_[key] = engine::Ref<ItemUI>(cell);
    return cell;
}

void ListItemUIController::Forget(int key) {
    cells_.erase(key);
    order_.erase(std::remove(order_.begin(), order_.end(), key), order_.end());
}

void ListItemUIController::LoadListItem() {
    std::vector<std::shared_ptr<data::ItemModel>> source = SourceList(heroType, isDebug);
    listItemModel.clear();
    for (const auto& item : source)
        if (item && (itemType == data::ItemType::All || item->itemType == itemType)) listItemModel.push_back(item);
    // Runs before the sort, which compares the stored itemCP field.
    for (const auto& item : listItemModel) item->GetItemCP();
    // A worn item with power 50 comes before an unworn one with 900; two unworn items with 900
    // each are ordered by gameItemType, higher value first.
    std::stable_sort(listItemModel.begin(), listItemModel.end(), [](const auto& a, const auto& b) {
        const bool aw = a->equip != 0, bw = b->equip != 0;
        if (aw != bw) return aw;
        if (a->itemCP != b->itemCP) return a->itemCP > b->itemCP;
        return static_cast<int>(a->gameItemType) > static_cast<int>(b->gameItemType);
    });

    std::unordered_set<int> present;
    for (size_t i = 0; i < listItemModel.size(); ++i) {
        const auto& item = listItemModel[i];
        // A debug grid keys its cells by position in the sorted list, a normal grid by the item's
        // own counter id.
        const int key = isDebug ? static_cast<int>(i) : item->counterID;
        // Recorded before the worn and used-up check, so a hidden cell survives the sweep below
        // and can be shown again once the item is free.
        present.insert(key);
        if (!isDebug && !showUseItem && (item->equip != 0 || item->numb < 1)) {
            if (auto it = cells_.find(key); it != cells_.end()) {
                if (ItemUI* cell = it->second.get())
                    cell->gameObject()->SetActive(false);
                else
                    Forget(key);
            }
            continue;
        }
        ItemUI* cell = Cell(key);
        if (!cell) cell = MakeCell(key);
        if (!cell) continue;
        cell->SetItemData(item);
        cell->gameObject()->transform().localRotation = 0;
        cell->gameObject()->SetActive(true);
    }
    // Stale cells: their items are gone.
    const std::vector<int> keys = order_;
    // Walks a copy of the keys because Forget erases from order_ inside the loop.
    for (int key : keys) {
        if (present.count(key)) continue;
        if (ItemUI* cell = Cell(key)) engine::Destroy(cell->gameObject());
        Forget(key);
    }
    if (auto* note = emptyNote.get()) note->SetActive(VisibleCells() == 0);
    // Picks the cell that was made first, which need not be the top item of the sort. A cell of
    // another type than ItemInTabCraftUI is left unselected.
    if (showFistItem && !order_.empty())
        if (auto* first = dynamic_cast<ItemInTabCraftUI*>(Cell(order_.front()))) first->SelectItemInCraftTab();
}

void ListItemUIController::ReloadListItem() {
    if (isActive) LoadListItem();
}

void ListItemUIController::AddNewItem(const std::shared_ptr<data::ItemModel>& item) {
    if (!item || !isActive || item->numb <= 0 || item->characterType == data::CharacterType::Material) return;
    // A grid for all classes takes each class, and an item for all classes fits each hero grid.
    // Otherwise the two must match, so an Archer item is ignored by a Knight grid.
    if (heroType != data::CharacterType::All && item->characterType != data::CharacterType::All &&
        item->characterType != heroType)
        return;
    // Cleared before SetItemData, so the new cell is filled from an item that already counts as
    // unworn.
    item->equip = 0;
    if (ItemUI* old = Cell(item->counterID)) engine::Destroy(old->gameObject());
    // Dropping the old key first makes MakeCell append it again, so the returned item lands at the
    // end of order_.
    Forget(item->counterID);
    if (ItemUI* cell = MakeCell(item->counterID)) {
        cell->SetItemData(item);
        cell->gameObject()->SetActive(true);
    }
    if (auto* note = emptyNote.get()) note->SetActive(false);
}

void ListItemUIController::RemoveItem(const std::shared_ptr<data::ItemModel>& item) {
    if (!item || !isActive) return;
    ItemUI* cell = Cell(item->counterID);
    // An item this grid doesn't cache keeps its equip flag as it was. A cached key with an empty
    // reference still passes, so its entry gets cleared.
    if (!cells_.count(item->counterID)) return;
    item->equip = 1;
    if (cell) engine::Destroy(cell->gameObject());
    Forget(item->counterID);
    if (auto* note = emptyNote.get()) note->SetActive(VisibleCells() == 0);
}

// Hidden cells get the call too, so whether an item is sold is up to the cell's own SellItem.
void ListItemUIController::SellItem() {
    for (int key : order_)
        if (ItemUI* cell = Cell(key)) cell->SellItem();
}

}  // namespace quorvel::home

#pragma once
// One grid of item cells. It takes one of the player's item lists (by hero
// class), keeps the items of its kind, sorts them (worn first, then combat
// power, then rarity, both highest first; ties keep the list's order) and
// keeps one cell per item in a cache keyed by the item's counter id. Cells
// keep the place they were made in: a load refills them by counter id,
// hides the cells of worn or used-up items and drops the cells of items
// that are gone; new items get new cells at the end.
//
// A grid loads 0.2 s after it is enabled (several enables in that time give
// one load), and skips reloads while disabled.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "data/GameEnums.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace quorvel::home {

class ItemUI;

class ListItemUIController : public engine::Component {
public:
    static constexpr float kLoadDelay = 0.2f;

    engine::Ref<engine::GameObject> listItemUI;
    // Makes one cell under the container.
    std::function<ItemUI*(engine::GameObject* container)> itemPrefabs;
    data::ItemType itemType = data::ItemType::All;
    data::CharacterType heroType = data::CharacterType::All;
    std::vector<std::shared_ptr<data::ItemModel>> listItemModel;
    bool showFistItem = false;
    bool showUseItem = false;
    bool isActive = false;
    bool isLoadListItem = false;
    bool isDebug = false;
    // Shown while the grid shows no cell.
    engine::Ref<engine::GameObject> emptyNote;

    void LoadListItem();
    void ReloadListItem();
    void AddNewItem(const std::shared_ptr<data::ItemModel>& item);
    void RemoveItem(const std::shared_ptr<data::ItemModel>& item);
    void SellItem();
    void SetItemType(data::ItemType type) { itemType = type; }
    const std::vector<std::shared_ptr<data::ItemModel>>& GetListItem() const { return listItemModel; }
    // The cell of a counter id, or null.
    ItemUI* Cell(int key) const;
    // The cached keys in the order the cells were made.
    const std::vector<int>& CellKeys() const { return order_; }
    size_t VisibleCells() const;

    // The list a grid of `heroType` shows (a debug grid: the definitions).
    static std::vector<std::shared_ptr<data::ItemModel>> SourceList(data::CharacterType heroType, bool debug);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine LoadListItemOnActive();
    ItemUI* MakeCell(int key);
    void Forget(int key);

    std::unordered_map<int, engine::Ref<ItemUI>> cells_;
    std::vector<int> order_;
};

}  // namespace quorvel::home

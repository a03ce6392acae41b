#pragma once
// The item grids of one screen (weapons, armor, artifacts, all, and the
// optional material grids): reloads the active ones after the inventory
// changed, and moves cells out of and back into the grid shown when an item
// goes onto a hero's slot and the slot's previous item comes off.
#include <memory>
#include <vector>

#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class ListItemUIController;

class ListItemTabController : public engine::Component {
public:
    static constexpr const char* kSellScene = "ShopScene";
    // The grids of the screen that started last (the heroes tab's, the sale screen's...).
    static ListItemTabController* GetInstance() { return engine::SceneInstance<ListItemTabController>::Get(); }

    engine::Ref<ListItemUIController> listItemWeapon, listItemArmor, listItemArtifact, listItemAll;
    engine::Ref<ListItemUIController> listItemMetarial, listItemMaterial;
    std::vector<engine::Ref<engine::ui::Text>> langEquipment, langMaterial;
    engine::Ref<engine::ui::Text> autoEquip;
    int curTab = 0;

    void ReloadItemList();
    void EquipItemWeapon(const std::shared_ptr<data::ItemModel>& equipItem,
                         const std::shared_ptr<data::ItemModel>& curItem) {
        MoveCells(equipItem, curItem);
    }
    void EquipItemArmor(const std::shared_ptr<data::ItemModel>& equipItem,
                        const std::shared_ptr<data::ItemModel>& curItem) {
        MoveCells(equipItem, curItem);
    }
    void EquipItemArtifact(const std::shared_ptr<data::ItemModel>& equipItem,
                           const std::shared_ptr<data::ItemModel>& curItem) {
        MoveCells(equipItem, curItem);
    }
    ListItemUIController* GetCurrentTab() const;
    void SetCurTab(int tab) { curTab = tab; }
    void SellAllItem();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void MoveCells(const std::shared_ptr<data::ItemModel>& equipItem, const std::shared_ptr<data::ItemModel>& curItem);
};

}  // namespace quorvel::home

#pragma once
// The item popup of the home hub: one of three panels (an item, a worn
// item, or an item beside the one its slot holds now) and the upgrade panel
// it opens over them.
#include <memory>

#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "home/HomeNames.h"

namespace quorvel::home {

class ItemDetailUIController;
class ItemUpgradeController;

class PopupItemsController : public engine::Component, public IItemPopup {
public:
    // The one shown in the scene, null when none is alive.
    static PopupItemsController* GetInstance() { return engine::SceneInstance<PopupItemsController>::Get(); }
    void Awake() override { engine::SceneInstance<PopupItemsController>::Publish(this, *this); }

    engine::Ref<ItemDetailUIController> itemDetail, itemDetailEquip, itemDetailSelect;
    engine::Ref<ItemUpgradeController> itemUpgradeController;

    void showItemDetail(std::shared_ptr<data::ItemModel> item) override;
    void showItemEquipDetail(std::shared_ptr<data::ItemModel> item) override;
    void showItemDetailWithCurEquip(std::shared_ptr<data::ItemModel> curItem,
                                    std::shared_ptr<data::ItemModel> equipItem) override;
    void UpgradeItem(std::shared_ptr<data::ItemModel> itemUpgrade, ItemDetailUIController* itemDetail);

protected:
    // The upgrade panel closes with the popup: the next item opens on its
    // own panel, not under the last item's upgrade.
    void OnDisable() override;
};

}  // namespace quorvel::home

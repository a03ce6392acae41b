/*
 * Makes the craft tab reachable under two types, its own class and the ICraftItemPicker interface,
 * from Awake until OnDestroy. An item picked through either goes to SelectItem, which hands it to
 * the detail panel. The SelectTab methods just record the chosen kind in curTabType and refresh
 * nothing themselves.
 */
#pragma once
// The craft tab's frame: its labels, the recipe sub-tab pressed when it
// opens, and the detail panel beside its material grid.
#include <memory>
#include <vector>

#include "data/GameEnums.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "home/items/ICraftItemPicker.h"

namespace quorvel::home {

// A forward declaration is enough because this header holds no more than a Ref to the class; the
// .cpp includes the full definition before calling it.
class ItemDetailUIController;

class CraftTabController : public engine::Component, public ICraftItemPicker {
public:
    static CraftTabController* GetInstance() { return engine::SceneInstance<CraftTabController>::Get(); }

    engine::Ref<engine::ui::Button> btnRecipe;
    data::ItemType curTabType = data::ItemType::Weapon;
    engine::Ref<engine::GameObject> tutorialCraft;
    std::vector<engine::Ref<engine::ui::Text>> lblRecipe, lblMaterial;
    engine::Ref<ItemDetailUIController> itemDetailUIController;

    void SelectItem(const std::shared_ptr<data::ItemModel>& item) override;
    void SetTabCraft();
    void SelectTabWeapon() { curTabType = data::ItemType::Weapon; }
    void SelectTabArmor() { curTabType = data::ItemType::Armor; }
    void SelectTabArtifact() { curTabType = data::ItemType::Artifact; }
    void SelectTabMaterial() { curTabType = data::ItemType::Material; }
    void ReloadListRecipe() {}
    void FocusShowFirstItem() {}

protected:
    // Each entry published here needs its matching Withdraw in OnDestroy, or lookups could still
    // lead to a destroyed tab.
    void Awake() override {
        engine::SceneInstance<CraftTabController>::Publish(this, *this);
        engine::SceneInstance<ICraftItemPicker>::Publish(this, *this);
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace quorvel::home

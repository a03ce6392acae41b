#pragma once
// The crafting panel's layout: the recipe slot and up to six ingredient
// slots placed on anchors by how many ingredients the recipe has, the gems
// that buy every missing material, and the craft animation (the slots fly
// to the centre, five hammer strikes, a flash, then the layout clears).
#include <array>
#include <memory>

#include "data/CraftModel.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class MaterialRecipeItemUI;
class ListItemUIController;
class DetailCraftUI;

class ListMaterialCraftUI : public engine::Component {
public:
    // The one shown in the scene, null when none is alive.
    static ListMaterialCraftUI* GetInstance() { return engine::SceneInstance<ListMaterialCraftUI>::Get(); }
    void Awake() override { engine::SceneInstance<ListMaterialCraftUI>::Publish(this, *this); }

    static constexpr size_t kSlots = 6;

    engine::Ref<engine::GameObject> posBottom, posUp, posUpLeft, posUpRight, posBottomLeft, posBottomRight, posCenter;
    std::array<engine::Ref<MaterialRecipeItemUI>, kSlots> materials{};
    engine::Ref<MaterialRecipeItemUI> recipeUI;
    engine::Ref<engine::GameObject> particleCraft, particleEnd, itemCraftDetail, bgLockAction;
    std::shared_ptr<data::CraftModel> curRecipe;
    std::shared_ptr<data::ItemModel> itemCreate;
    engine::Ref<engine::ui::Text> lblNumbFillgems;
    engine::Ref<engine::GameObject> btnFillMaterial;
    engine::Ref<ListItemUIController> listMaterialUI;
    // The crafting panel the layout belongs to.
    engine::Ref<DetailCraftUI> detailCraft;
    int numbGemFill = 0;

    // The anchors a recipe with `count` ingredients uses, slot by slot (the
    // anchor names), and the anchors it shows.
    static std::vector<const char*> SlotAnchors(size_t count);
    static std::vector<const char*> ShownAnchors(size_t count);

    void SetRecipeData(std::shared_ptr<data::CraftModel> recipe, std::shared_ptr<data::ItemModel> product);
    void ReLoadItem();
    void SetNull();
    void ResetMaterial();
    void FillAllMaterial();
    // The animation of a craft that went through.
    void CraftItem();
    bool animating() const { return animating_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::GameObject* Anchor(const char* name) const;
    DetailCraftUI* Panel() const;
    void PlaceAt(engine::GameObject* obj, engine::GameObject* anchor);
    engine::Routine CraftRoutine();
    engine::RoutineHandle craftRoutine_;
    bool animating_ = false;
};

}  // namespace quorvel::home

#pragma once
// The craft tab's recipe list and its cells, and the recipe detail of the
// popup host. The list shows the recipes the player holds, craftable ones
// first, then by copies held; sub-tabs filter by item kind and by hero
// class. A tap selects the recipe in the crafting panel, or, where no
// crafting panel is open, shows it in the host's recipe detail.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "data/CraftModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/items/DetailGameItemController.h"
#include "home/items/ISaleMark.h"

namespace quorvel::home {

class ItemRecipeUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblName, lblNumb;
    engine::Ref<engine::ui::Image> imgRecipe, imgCenter, imgBoder, imgRecipeType;
    // [0] Archer or any class, [1] Knight, [2] Magic.
    std::array<std::string, 3> sprArmor{}, sprWeapon{};
    std::string sprArtifact, sprMaterial;
    engine::Ref<engine::GameObject> imgNews, canCraftObj;
    engine::Ref<ISaleMark> _sellItemUI;
    std::shared_ptr<data::CraftModel> curRecipe;

    void SetRecipeData(const std::shared_ptr<data::CraftModel>& recipe);
    void SelectRecipe();
    void CheckRecipeData(bool show);
    const std::shared_ptr<data::CraftModel>& GetCurRecipe() const { return curRecipe; }
    void SellItem() {}
};

class ListItemRecipeUI : public engine::Component {
public:
    std::vector<engine::Ref<ItemRecipeUI>> listItemRecipeUI;
    // Makes one more cell under the container (the pool grows, never shrinks).
    std::function<ItemRecipeUI*(engine::GameObject* container)> cellTemplate;
    engine::Ref<engine::GameObject> listItemUI;
    int curTabType = 0;
    // The class filter last drawn; none at first (the list starts with every recipe).
    int characterType = -1;
    std::vector<std::shared_ptr<data::CraftModel>> _listAllCraftModel;
    bool isLoadData = false;
    bool isdebug = false;
    // Shown while no recipe is listed.
    engine::Ref<engine::GameObject> emptyNote;
    static ListItemRecipeUI* GetInstance() { return engine::SceneInstance<ListItemRecipeUI>::Get(); }

    void ReloadItem();
    void SelectRecipeType(int itemType);
    void SelectRecipeCharacterType(int itemType);
    void SellItem();
    // Craftable first, then more copies first; the order otherwise kept.
    static void Sort(std::vector<std::shared_ptr<data::CraftModel>>& list);
    void Draw(std::vector<std::shared_ptr<data::CraftModel>> list);
    size_t ShownCells() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
};

class RecipeDetailUI : public IRecipeDetailPanel {
public:
    engine::Ref<engine::ui::Image> imgCenter, imgBoder, imgItems;
    engine::Ref<engine::ui::Text> lblItemName, lblItemDes, lblHeroType, _txtRarity, lblClose;

    void SetRecipeDetail(const std::shared_ptr<data::CraftModel>& recipe) override;
};

}  // namespace quorvel::home

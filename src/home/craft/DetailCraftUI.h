#pragma once
// The crafting panel of the craft tab: the product, its kind and coin price,
// the recipe slot and the ingredient slots, the button that buys missing
// materials and the craft button. A craft checks coins, then a recipe copy,
// then each ingredient; it takes them, grants the product, plays the craft
// animation and shows the reward 4 s after the press.
#include <memory>

#include "data/CraftModel.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class ListMaterialCraftUI;
class ItemDetailUIController;
class PopupCraftReward;
class GameItemTypeUI;

class DetailCraftUI : public engine::Component {
public:
    // The one shown in the scene, null when none is alive.
    static DetailCraftUI* GetInstance() { return engine::SceneInstance<DetailCraftUI>::Get(); }
    void Awake() override { engine::SceneInstance<DetailCraftUI>::Publish(this, *this); }

    static constexpr float kRewardDelay = 4.0f;

    engine::Ref<engine::ui::Image> imgItem, imgItemDetailCraft;
    engine::Ref<GameItemTypeUI> rarityFrame;
    engine::Ref<engine::ui::Text> lblName, lblType, lblPrice;
    engine::Ref<ListMaterialCraftUI> materialCraftUI;
    engine::Ref<engine::ui::Button> btnCraft, btnFillMaterial;
    engine::Ref<ItemDetailUIController> popupDetailItem;
    engine::Ref<engine::GameObject> itemCraftObj;
    engine::Ref<ItemDetailUIController> itemCraftDetail;
    engine::Ref<PopupCraftReward> _craftRewardPopup;
    engine::Ref<ListMaterialCraftUI> _materialList;
    engine::Ref<engine::ui::Text> lblCraft, lblFillMaterial;
    std::shared_ptr<data::ItemModel> curtem;
    std::shared_ptr<data::CraftModel> curRecipe;
    std::shared_ptr<data::ItemModel> itemCreate;
    std::string defaultSpriteItem;

    void SetRecipeData(std::shared_ptr<data::CraftModel> recipe);
    void CraftItemAction();
    void ShowDetailItem();
    void ShowItemDetail(std::shared_ptr<data::ItemModel> item);
};

}  // namespace quorvel::home

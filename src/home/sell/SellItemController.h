#pragma once
// The bulk sale screen (the scene "ShopScene"): every item, material and
// recipe the player holds, priced by whole stacks; selected stacks add up in
// the total, and one tap sells them all. Worn items are not offered.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class SellItemUI;
class ListItemUIController;
class ListItemRecipeUI;

class SellItemController : public engine::Component {
public:
    static constexpr const char* kSceneName = "ShopScene";
    static constexpr const char* kHomeScene = "Home_scene_2";
    static SellItemController* GetInstance() { return engine::SceneInstance<SellItemController>::Get(); }

    int64_t coinsSell = 0;
    engine::Ref<engine::ui::Text> lblTotalCoins;
    engine::Ref<ListItemUIController> _listItemUI, _listItemMaterial;
    engine::Ref<ListItemRecipeUI> _listItemRecipe;
    std::vector<engine::Ref<SellItemUI>> listCellItemUI;
    std::vector<engine::Ref<engine::ui::Text>> langRecipe, langEquipment, langMaterial;
    engine::Ref<engine::ui::Text> langSell, langBack, langTitle;

    void UpgradeMoneySell(SellItemUI* cell);
    void SellItemAction();
    void BackAction();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowTotal();
};

}  // namespace quorvel::home

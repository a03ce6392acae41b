#pragma once
// One cell of an item grid: the icon in its rarity frame, the name (or the
// count of a material), the level, the combat power and the new-item badge.
// A tap opens the item where the screen wants it: the sale screen toggles it
// for selling, the heroes tab and the allies side open its detail for the
// hero shown, anywhere else the home popup hub opens it.
//
// ItemInTabCraftUI is the craft tab's cell: it also marks worn items and
// keeps one highlighted selection across the tab.
#include <memory>

#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/items/ISaleMark.h"

namespace quorvel::home {

class ItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblNumb, lblLevel, lblCP;
    engine::Ref<engine::ui::Image> imgItem, imgBoder, _imgBg;
    engine::Ref<engine::GameObject> imgNews;
    engine::Ref<ISaleMark> _sellItemUI;
    std::shared_ptr<data::ItemModel> curItems;

    virtual void SetItemData(std::shared_ptr<data::ItemModel> item);
    // The cell's tap.
    virtual void SelectItem();
    void SellItem();
    void ShowSelectItemInTabHero() {}
};

class ItemInTabCraftUI : public ItemUI {
public:
    engine::Ref<engine::GameObject> objUse, objHightLight;
    // The highlighted cell of the craft tab (at most one).
    static inline engine::Ref<ItemInTabCraftUI> currentSelect;

    void SetItemData(std::shared_ptr<data::ItemModel> item) override;
    void SelectItem() override { SelectItemInCraftTab(); }
    void SelectItemInCraftTab();
    void ShowHighLight(bool isShow);
};

}  // namespace quorvel::home

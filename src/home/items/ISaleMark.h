#pragma once
// The sale screen's mark on an item or recipe cell: the price of the whole
// stack and the cell's selection for selling. The cells of the grids hold
// one only on the sale screen; a tap on such a cell goes to its mark.
#include <memory>

#include "data/CraftModel.h"
#include "data/ItemModel.h"
#include "engine/Component.h"

namespace quorvel::home {

class ISaleMark : public engine::Component {
public:
    // An amount of 0 stands for the item's whole count; a recipe cell gives
    // the item the recipe makes, the copies held and the recipe.
    virtual void SetItemData(std::shared_ptr<data::ItemModel> item, int numbItem,
                             std::shared_ptr<data::CraftModel> recipe) = 0;
    // Toggles the cell's selection for selling.
    virtual void SelectItem() = 0;
    virtual void SellItem() {}
};

}  // namespace quorvel::home

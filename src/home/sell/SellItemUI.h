#pragma once
// The sale widget of an item or recipe cell on the sale screen: the price
// of the whole stack, and the cell's selection for selling.
#include <memory>

#include "data/CraftModel.h"
#include "data/ItemModel.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "home/items/ISaleMark.h"

namespace quorvel::home {

class SellItemUI : public ISaleMark {
public:
    engine::Ref<engine::ui::Text> lblMoneySell;
    engine::Ref<engine::GameObject> imgSelect;
    bool isSelect = false;
    std::shared_ptr<data::ItemModel> curItem;
    std::shared_ptr<data::CraftModel> curCarftModel;
    int unitCoins = 0;
    int64_t sellCoins = 0;

    // An amount of 0 stands for the item's whole count.
    void SetItemData(std::shared_ptr<data::ItemModel> item, int numbItem,
                     std::shared_ptr<data::CraftModel> recipe) override;
    void SelectItem() override;
};

}  // namespace quorvel::home

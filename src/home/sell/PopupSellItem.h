#pragma once
// The single-sale popup of the popup host (popup 1): one item, an amount
// between 1 and the count held, and the price of that amount in coins (or in
// gems for an offer priced only in gems).
#include <array>
#include <memory>
#include <string>

#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/HomeNames.h"

namespace quorvel::home {

class PopupSellItem : public engine::Component, public ISalePopup {
public:
    static constexpr const char* kTemplate = "popupSellItem";

    std::shared_ptr<data::ItemModel> curItem;
    int numbItem = 1;
    int sellGems = 0, sellCoins = 0;
    engine::Ref<engine::ui::Text> lblName, lvlLevel, lblHeroType, lblRare, lblAmount, lblMoney, lblMaxAmount,
        titleMoney, lblSell, lblNotes, langAmount;
    engine::Ref<engine::ui::Image> imgCenter, imgBoder, imgItems, imgCoinsGems;
    // [0] the coin icon, [1] the gem icon.
    std::array<std::string, 2> sprCoinsGem{"ui/icon_coin", "ui/icon_gem"};

    void SetItemDetail(std::shared_ptr<data::ItemModel> item, int gems, int coins) override;
    void ChangeAmount(int amount);
    void MaxItemSellAction();
    void SellItem();

    // Shows the host's sale popup for an item at these unit prices.
    static bool Open(std::shared_ptr<data::ItemModel> item, int sellGems, int sellCoins);

private:
    void ShowPrice();
    void Close();
};

}  // namespace quorvel::home

/*
 * Prices one cell's stack and passes its selection on to the sale screen. SetItemData has to run
 * before SelectItem, because the screen adds or subtracts the sellCoins computed there.
 */
#include "home/sell/SellItemUI.h"

#include "engine/GameObject.h"
#include "home/SellPrices.h"
#include "home/sell/SellItemController.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

void SellItemUI::SetItemData(std::shared_ptr<data::ItemModel> item, int numbItem,
                             std::shared_ptr<data::CraftModel> recipe) {
    curItem = std::move(item);
    curCarftModel = std::move(recipe);
    if (!curItem) return;
    const int amount = numbItem == 0 ? curItem->numb : numbItem;
    unitCoins = curCarftModel ? SellPrices::BulkUnit(*curCarftModel, curItem.get()) : SellPrices::BulkUnit(*curItem);
    // Widened before the multiplication, so a big stack does not overflow int: 50000 pieces at
    // 60000 coins make 3000000000.
    sellCoins = static_cast<int64_t>(unitCoins) * amount;
    if (auto* t = lblMoneySell.get()) t->text = shell::VqHelper::FormatRandomNumber(static_cast<double>(sellCoins));
    if (auto* mark = imgSelect.get()) mark->SetActive(isSelect);
}

void SellItemUI::SelectItem() {
    isSelect = !isSelect;
    if (auto* mark = imgSelect.get()) mark->SetActive(isSelect);
    if (auto* screen = SellItemController::GetInstance()) screen->UpgradeMoneySell(this);
}

}  // namespace quorvel::home

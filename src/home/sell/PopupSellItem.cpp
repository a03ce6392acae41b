/*
 * Sells a chosen amount of one item. Open gets the popup, and SetItemDetail resets it to one piece
 * at the given unit prices; ChangeAmount and MaxItemSellAction keep the amount within the stock,
 * and ShowPrice redraws the total. SellItem hands item, amount and prices to SellOperations and,
 * when the sale is done, refreshes the player panel and the material list and closes the popup.
 */
#include "home/sell/PopupSellItem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "home/HomeServices.h"
#include "home/craft/ListMaterialCraftUI.h"
#include "home/items/ItemLook.h"
#include "home/items/ItemOperations.h"
#include "home/popups/GamePopupController.h"
#include "home/sell/SellOperations.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

namespace {

std::string Tr(const std::string& key) { return shell::Lang::GetInstance()->getString(key); }

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

void ReloadCraftMaterials() {
    if (auto* layout = ListMaterialCraftUI::GetInstance()) layout->ReLoadItem();
}

}  // namespace

bool PopupSellItem::Open(std::shared_ptr<data::ItemModel> item, int gems, int coins) {
    engine::GameObject* popup = HomeServices::Get().showPopupSellItem();
    auto* sell = popup ? popup->GetComponent<PopupSellItem>() : nullptr;
    if (!sell) return false;
    sell->SetItemDetail(std::move(item), gems, coins);
    return true;
}

void PopupSellItem::SetItemDetail(std::shared_ptr<data::ItemModel> item, int gems, int coins) {
    SetText(lblSell, Tr("sell"));
    SetText(lblNotes, Tr("sell_notes"));
    SetText(langAmount, Tr("amount"));
    curItem = std::move(item);
    numbItem = 1;
    sellGems = gems;
    sellCoins = coins;
    // Without an item only the fixed labels and the stored prices are set; ChangeAmount and
    // SellItem then return at once.
    if (!curItem) return;
    const data::ItemModel& it = *curItem;
    ItemLook::SetSprite(imgItems.get(), ItemLook::Icon(it));
    ItemLook::ShowRarity(imgCenter.get(), imgBoder.get(), it.gameItemType);
    if (auto* t = lblRare.get()) {
        t->text = Tr(ItemLook::RarityName(it.gameItemType));
        t->color = ItemLook::RarityColor(it.gameItemType);
    }
    SetText(lblName, it.name);
    SetText(lvlLevel, "Lv " + shell::VqHelper::FormatGameMoney(it.level));
    SetText(lblHeroType, it.itemType == data::ItemType::Material ? ItemLook::TypeName(it.itemType)
                                                                 : Tr(ItemLook::ClassName(it.characterType)));
    SetText(lblMaxAmount, "Max " + std::to_string(it.numb));
    SetText(lblAmount, std::to_string(numbItem));
    ShowPrice();
}

void PopupSellItem::ShowPrice() {
    // Coins win whenever their unit price is above 0, otherwise gems are used. Three pieces at 250
    // coins show 750.
    const bool coins = sellCoins > 0;
    SetText(titleMoney, coins ? "Coins" : "Gem");
    ItemLook::SetSprite(imgCoinsGems.get(), coins ? sprCoinsGem[0] : sprCoinsGem[1]);
    // Widened before multiplying: 100000 pieces at 50000 coins make 5000000000, which does not fit
    // in a 32-bit int.
    const int64_t value = static_cast<int64_t>(numbItem) * (coins ? sellCoins : sellGems);
    SetText(lblMoney, shell::VqHelper::FormatGameMoney(static_cast<double>(value)));
}

void PopupSellItem::ChangeAmount(int amount) {
    if (!curItem) return;
    numbItem += amount;
    // Keeps the amount between 1 and the stock: with 5 owned, 4 + 3 becomes 5, and 1 - 1 becomes
    // 1. With a stock of 0 it is still 1.
    if (numbItem <= 0) numbItem = 1;
    if (numbItem > curItem->numb) numbItem = std::max(1, curItem->numb);
    SetText(lblAmount, std::to_string(numbItem));
    ShowPrice();
}

void PopupSellItem::MaxItemSellAction() {
    // Adds the whole stock and leaves the cut to ChangeAmount: with 5 owned and 3 chosen, 8
    // becomes 5.
    if (curItem) ChangeAmount(curItem->numb);
}

void PopupSellItem::Close() {
    if (auto* pc = GetComponent<shell::PopupController>())
        pc->ClosePopup();
    else
        gameObject()->SetActive(false);
}

void PopupSellItem::SellItem() {
    if (!curItem) return;
    const auto row = ItemOperations::RowOf(*curItem);
    // With no row for the item or none left there is nothing to sell, so the popup closes, the
    // count is set to 0 and the material list is reloaded.
    if (!row || curItem->numb == 0) {
        Close();
        curItem->numb = 0;
        HomeServices::Get().closeHostConfirm();
        ReloadCraftMaterials();
        return;
    }
    // UnitPrice takes coins first here, while Open and SetItemDetail take gems first.
    const SellOperations::Sold sold = SellOperations::SellOne(*curItem, numbItem, UnitPrice{sellCoins, sellGems});
    // On another result the popup stays open with its chosen amount, and nothing is refreshed.
    if (sold.result != Purchase::Done) return;
    HomeServices::Get().closeHostConfirm();
    if (auto* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    ReloadCraftMaterials();
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::Sell);
    // The hub closes its current popup too, unless its guard is still running; this popup then
    // closes itself.
    if (auto* popups = GamePopupController::GetInstance()) popups->ClosePopup();
    Close();
}

}  // namespace quorvel::home

/*
 * Fills a grid cell from an item model and sends its tap to the screen that should handle it.
 * SetItemData keeps the model in curItems, which the taps use later, so it has to run first. The
 * new-item badge follows a list in the data manager that cells read when filled and shorten when
 * tapped. The craft tab's cell builds on this and shares one static selection among its instances.
 */
#include "home/items/ItemUI.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "home/items/ICraftItemPicker.h"
#include "home/items/IEquipScreen.h"
#include "home/items/ItemLook.h"
#include "home/popups/GamePopupController.h"
#include "shell/GameSession.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

namespace {

// Points at the manager's own list, so an erase made through it is seen by cells filled later;
// null when there is no manager.
std::vector<int>* NewItems() {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    return dm ? &dm->listNewItemID : nullptr;
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

}  // namespace

void ItemUI::SetItemData(std::shared_ptr<data::ItemModel> item) {
    curItems = std::move(item);
    // Turned off before the null check, so a cell reused for no item does not keep an earlier
    // badge.
    if (auto* news = imgNews.get()) news->SetActive(false);
    if (!curItems) return;
    data::ItemModel& it = *curItems;
    if (auto* list = NewItems(); list && imgNews)
        imgNews->SetActive(std::find(list->begin(), list->end(), it.counterID) != list->end());
    ItemLook::SetSprite(imgItem.get(), ItemLook::Icon(it));
    if (it.itemType == data::ItemType::Material) {
        SetText(lblNumb, "X" + std::to_string(it.numb));
        // Materials have no level or combat power to show; blanking both clears what a reused cell
        // showed before.
        SetText(lblLevel, "");
        SetText(lblCP, "");
    } else {
        SetText(lblNumb, it.name);
        SetText(lblLevel, "lv " + std::to_string(it.level));
        SetText(lblCP, "CP " + shell::VqHelper::FormatNumber(static_cast<double>(it.GetItemCP())));
    }
    ItemLook::SetSprite(_imgBg.get(), ItemLook::RarityBackground(it.gameItemType));
    ItemLook::SetSprite(imgBoder.get(), ItemLook::RarityFrame(it.gameItemType));
    if (auto* sell = _sellItemUI.get()) sell->SetItemData(curItems, 0, nullptr);
}

void ItemUI::SelectItem() {
    // In a sale cell the tap belongs to the sale mark alone, so the item also stays in the
    // new-item list.
    if (auto* sell = _sellItemUI.get()) {
        sell->SelectItem();
        return;
    }
    if (!curItems) return;
    if (auto* news = imgNews.get()) {
        news->SetActive(false);
        if (auto* list = NewItems())
            list->erase(std::remove(list->begin(), list->end(), curItems->counterID), list->end());
    }
    // The first of these that exists takes the tap, so the hub, which gets no hero, is reached
    // only when neither screen is there.
    if (auto* tab = IEquipScreen::HeroesTab())
        tab->SelectItem(curItems);
    else if (auto* allies = IEquipScreen::AlliesDetail())
        allies->SelectItem(curItems);
    else if (auto* popups = GamePopupController::GetInstance())
        popups->SelectItem(curItems, nullptr);
}

void ItemUI::SellItem() {
    if (auto* sell = _sellItemUI.get()) sell->SellItem();
}

void ItemInTabCraftUI::SetItemData(std::shared_ptr<data::ItemModel> item) {
    // Runs first because the worn mark below reads curItems, which the base sets.
    ItemUI::SetItemData(item);
    if (auto* use = objUse.get()) use->SetActive(curItems && curItems->equip > 0);
}

void ItemInTabCraftUI::SelectItemInCraftTab() {
    if (auto* tab = ICraftItemPicker::GetInstance()) tab->SelectItem(curItems);
    // The former cell must lose its highlight before currentSelect is overwritten, since that is
    // the only link to it.
    if (auto* prev = currentSelect.get(); prev && prev != this) prev->ShowHighLight(false);
    currentSelect = engine::Ref<ItemInTabCraftUI>(this);
    ShowHighLight(true);
}

void ItemInTabCraftUI::ShowHighLight(bool isShow) {
    if (auto* h = objHightLight.get()) h->SetActive(isShow);
}

}  // namespace quorvel::home

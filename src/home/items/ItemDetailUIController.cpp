/*
 * Draws one item in the detail panel and handles its equip, upgrade and sell buttons.
 * SetItemDetail stores the item in curItem and redraws everything from it, including the sell
 * price, which it keeps for a later sale. The button actions work on that stored item and hand the
 * real change to the equip screen or to a popup. ReloadItem is the lighter path that refreshes
 * only level and stats. How the equip button looks depends on which equip screen exists, the hero
 * shown there and the current home tab.
 */
#include "home/items/ItemDetailUIController.h"
#include "home/HomeWidgets.h"

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "home/HomeNames.h"
#include "home/HomeServices.h"
#include "home/SellPrices.h"
#include "home/hub/HomeController.h"
#include "home/items/GameItemDetail.h"
#include "home/items/IEquipScreen.h"
#include "home/items/IHeroPanel.h"
#include "home/items/ItemLook.h"
#include "home/items/ItemOperations.h"
#include "home/items/ItemUpgradeController.h"
#include "home/items/PopupItemsController.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

using widgets::SetText;
using widgets::Show;
using widgets::ShowWidget;
using widgets::Tr;

namespace {}  // namespace

void ItemDetailUIController::LoadLanguage() {
    SetText(langUpgrade, Tr("upgrade"));
    SetText(langUpgradeMax, Tr("upgrade_max"));
    SetText(langSell, Tr("sell"));
    SetText(langMapCollect, Tr("map_collect"));
    SetText(langSell2, Tr("sell"));
}

// The flag reports that an equip screen exists, and it is set for the allies detail as well as for
// the heroes tab. It can be true while the result is null, when the screen has no panel to offer.
// The heroes tab takes precedence: if it exists, the allies detail is not asked even when the
// tab's panel is null.
IHeroPanel* ItemDetailUIController::EquipTarget(bool* heroesTabOpen) {
    if (heroesTabOpen) *heroesTabOpen = false;
    if (auto* tab = IEquipScreen::HeroesTab()) {
        if (heroesTabOpen) *heroesTabOpen = true;
        return tab->EquipPanel();
    }
    if (auto* allies = IEquipScreen::AlliesDetail()) {
        if (heroesTabOpen) *heroesTabOpen = true;
        return allies->EquipPanel();
    }
    return nullptr;
}

void ItemDetailUIController::ShowStatRows(const data::ItemModel& it) {
    // Rows stay as they were for a material; SetItemDetail hides detailObj for that kind.
    if (it.itemType == data::ItemType::Material) return;
    const int l = it.level;
    Show(bloodObj, it.GetItemBloodBulf(l) > 0);
    Show(damageObj, it.GetItemDamage(l) > 0);
    Show(armorObj, it.GetItemArmorBulf(l) > 0);
    Show(atkSpeedObj, it.GetItemAtkRate(l) > 0);
    Show(critObj, it.GetItemCritBulf(l) > 0);
}

// Coins take precedence over gems: 0 coins and 3 gems shows "3" with the gem icon, while 50 coins
// and 3 gems shows "50" with the coin icon. Both amounts are stored because SellItemAction passes
// them on to the sale popup.
void ItemDetailUIController::ShowSellPrice(const data::ItemModel& it) {
    const UnitPrice unit = SellPrices::DetailUnit(it);
    sellCoins = unit.coins;
    sellGems = unit.gems;
    const bool coins = sellCoins > 0;
    const std::string value = shell::VqHelper::FormatGameMoney(coins ? sellCoins : sellGems);
    const std::string icon = coins ? "ui/icon_coin" : "ui/icon_gem";
    SetText(lblSellMoney, value);
    SetText(lblSellMaterialMoney, value);
    ItemLook::SetSprite(imgCoinsGem.get(), icon);
    ItemLook::SetSprite(imgMaterialCoinsGem.get(), icon);
}

void ItemDetailUIController::SetItemDetail(std::shared_ptr<data::ItemModel> item, const data::ItemModel* compare) {
    LoadLanguage();
    curItem = std::move(item);
    if (!curItem) return;
    data::ItemModel& it = *curItem;
    const bool material = it.itemType == data::ItemType::Material;
    if (auto* icon = imgItems.get()) {
        // Stats and the level label below are read at this level, so it is raised to at least 1
        // first. The write goes to the shared item, so other holders see it too.
        if (it.level < 1) it.level = 1;
        ItemLook::SetSprite(icon, ItemLook::Icon(it));
        Show(detailObj, !material);
        Show(btnObj, !it.isTest);
        if (material) {
            Show(mapCollectOBj, true);
            // The sources list is found by its interface, so whichever component on the object
            // implements it receives the material.
            if (auto* g = mapCollectOBj.get())
                for (auto& c : g->components())
                    if (auto* sources = dynamic_cast<IMaterialSources*>(c.get())) sources->SetItemId(it);
        } else {
            Show(mapCollectOBj, false);
            ShowStatRows(it);
        }
        ItemLook::ShowRarity(imgCenter.get(), imgBoder.get(), it.gameItemType);
        const engine::Color rarity = ItemLook::RarityColor(it.gameItemType);
        if (auto* t = lblRare.get()) {
            t->text = Tr(ItemLook::RarityName(it.gameItemType).c_str());
            t->color = rarity;
        }
        if (auto* t = lblItemDes.get()) t->color = rarity;
    }
    SetText(lblItemName, it.name);
    // The item's text by its name; an item without one shows its description.
    std::string des = shell::Lang::GetInstance()->getString(it.name);
    // A lookup result wrapped in '#', such as "#Sword#", counts as a missing text. The size test
    // comes first because front() and back() are undefined on an empty string, and it also lets a
    // lone "#" through as real text.
    if (des.size() >= 2 && des.front() == '#' && des.back() == '#') des = it.description;
    SetText(lblItemDes, des);
    const int l = it.level;
    SetText(lblDamage, shell::VqHelper::FormatGameMoney(it.GetItemDamage(l)));
    SetText(lblAttachSpeed, shell::VqHelper::FormatGameMoney(it.GetItemAtkRate(l)));
    SetText(lblCrit, shell::VqHelper::FormatGameMoney(it.GetItemCrit(l)));
    SetText(lblAmor, shell::VqHelper::FormatGameMoney(it.GetItemArmorBulf(l)));
    SetText(lblBlood, shell::VqHelper::FormatGameMoney(it.GetItemBloodBulf(l)));
    SetText(lvlLevel, "Lv " + shell::VqHelper::FormatGameMoney(l));
    const std::string className = ItemLook::ClassName(it.characterType);
    SetText(lblHeroType, Tr(className.c_str()));
    if (auto* badge = imgClassInfo.get()) {
        ItemLook::SetSprite(badge, ItemLook::ClassBadge(it.characterType));
        // A class without a name has no badge to show, so the badge is hidden.
        badge->gameObject()->SetActive(!className.empty());
    }
    if (auto* b = btnEquip.get())
        if (auto* label = b->gameObject()->GetComponentInChildren<engine::ui::Text>(true))
            label->text = Tr(it.equip == 1 ? "un_equip" : "equip");
    if (it.equip == 1) SetText(lblEquip, "");
    if (lblSellMoney) ShowSellPrice(it);

    bool heroesTab = false;
    IHeroPanel* panel = EquipTarget(&heroesTab);
    // Without an equip screen this block is skipped, and the buttons keep their visibility and the
    // label its text.
    if (heroesTab) {
        if (it.characterType == data::CharacterType::Material) {
            ShowWidget(btnEquip, false);
            ShowWidget(btnUpgrade, false);
        } else {
            ShowWidget(btnEquip, true);
            ShowWidget(btnUpgrade, true);
            // The hero may be null here, when there is no panel or the panel shows nobody;
            // FitsClass gets that null and decides.
            const data::CharacterModel* hero = panel ? panel->ShownHero() : nullptr;
            const bool fits = ItemOperations::FitsClass(it, hero);
            if (auto* b = btnEquip.get()) b->interactable = fits;
            if (auto* t = lblEquip.get()) {
                if (fits) {
                    t->text = it.equip == 1 ? "" : "Can be Equip ";
                    t->color = engine::Color{0, 255, 0, 255};
                } else {
                    t->text = " Can't be equipped for this character ";
                    t->color = engine::Color{255, 0, 0, 255};
                }
            }
        }
    }
    // This step can only hide the equip button: it stays visible if it was already active and the
    // hub is on the Heroes tab. It must follow the block above, which may have just turned the
    // button on.
    if (auto* hub = HomeController::GetInstance())
        ShowWidget(btnEquip, btnEquip && btnEquip->gameObject()->activeSelf() &&
                                 hub->curHomeTab == HomeController::HomeTab::Heroes);
    if (!material)
        if (auto* stats = gameItemDetail.get()) stats->SetItemDetail(curItem, compare);
    if (auto* upgrade = _itemUpgrade.get()) upgrade->SetItemDetail(curItem, this);
    if (objUsing) UpdateHeroUsing();
}

// Refreshes the numbers after the stored item changed in place, for example its level. Name, icon,
// sell price, buttons and wearer are not redrawn; those need SetItemDetail.
void ItemDetailUIController::ReloadItem() {
    if (!curItem) return;
    data::ItemModel& it = *curItem;
    ShowStatRows(it);
    const int l = it.level;
    SetText(lblDamage, shell::VqHelper::FormatGameMoney(it.GetItemDamage(l)));
    SetText(lblAttachSpeed, shell::VqHelper::FormatGameMoney(it.GetItemAtkRate(l)));
    SetText(lblCrit, shell::VqHelper::FormatGameMoney(it.GetItemCrit(l)));
    SetText(lblAmor, shell::VqHelper::FormatGameMoney(it.GetItemArmorBulf(l)));
    SetText(lblBlood, shell::VqHelper::FormatGameMoney(it.GetItemBloodBulf(l)));
    SetText(lvlLevel, "Lv " + shell::VqHelper::FormatGameMoney(l));
    if (it.itemType != data::ItemType::Material)
        if (auto* stats = gameItemDetail.get()) stats->SetItemDetail(curItem, nullptr);
}

// Looks up the wearer by the item's counterID. With a wearer the portrait appears and the sell
// button is hidden; without one the old portrait stays set but objUsing hides it.
void ItemDetailUIController::UpdateHeroUsing() {
    if (!curItem) return;
    const ItemOperations::Wearer wearer = ItemOperations::WornBy(curItem->counterID);
    if (wearer)
        ItemLook::SetSprite(imgHeroUsing.get(), ItemLook::HeroPortrait(wearer.charID(), wearer.ally != nullptr));
    Show(objUsing, static_cast<bool>(wearer));
    ShowWidget(btnSell, !wearer);
}

// The equip flag decides the direction. After an unequip the panel is redrawn so that the button
// label follows the flag as the screen left it; after an equip no redraw happens here.
void ItemDetailUIController::EquipAction() {
    if (!curItem) return;
    IEquipScreen* tab = IEquipScreen::HeroesTab();
    if (curItem->equip == 1) {
        if (tab) {
            tab->UnEquipItem(curItem);
            shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::Failed_Equip_sfx);
        }
        SetItemDetail(curItem, nullptr);
    } else if (tab) {
        tab->EquipItem(curItem);
        shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::Equip_sfx);
    }
}

void ItemDetailUIController::UpgradeAction() {
    if (auto* popup = PopupItemsController::GetInstance()) popup->UpgradeItem(curItem, this);
}

void ItemDetailUIController::SellItemAction() {
    // A worn item cannot go on sale, whatever the button shows.
    if (!curItem || curItem->equip != 0) return;
    engine::GameObject* popup = HomeServices::Get().showPopupSellItem();
    // The price is the one stored by the last ShowSellPrice, passed with gems before coins.
    if (auto* sale = popup ? popup->GetComponent<ISalePopup>() : nullptr)
        sale->SetItemDetail(curItem, sellGems, sellCoins);
}

}  // namespace quorvel::home

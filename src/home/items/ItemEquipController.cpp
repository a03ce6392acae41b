/*
 * Runs one equipment slot of a hero: it holds the worn item and the hero, and draws either the
 * item or an empty look. EquipItem is the full change, which updates the equip flags of the old
 * and new item and notifies the listener, while EquipItem2 only places an item. ResetItem changes
 * the hero and ReloadItemData refreshes the level. A tap passes the item to whichever equip screen
 * is available.
 */
#include "home/items/ItemEquipController.h"

#include "home/items/IEquipScreen.h"
#include "home/items/ItemLook.h"

namespace quorvel::home {

// Only the weapon picture depends on the class: Archer gets the bow, Magic the staff and every
// other class the sword.
std::string ItemEquipController::EmptySlotPicture(data::CharacterType heroClass, data::ItemType slot) {
    switch (slot) {
        case data::ItemType::Weapon:
            return heroClass == data::CharacterType::Archer  ? "ui/slot_bow"
                   : heroClass == data::CharacterType::Magic ? "ui/slot_staff"
                                                             : "ui/slot_sword";
        case data::ItemType::Armor: return "ui/slot_armor";
        case data::ItemType::Artifact: return "ui/slot_artifact";
        default: return "";
    }
}

void ItemEquipController::EmptyLook() {
    if (auto* img = imgItem.get()) {
        // The slot picture needs the hero's class, so without a hero the image is switched off
        // instead. The grey tint sets the placeholder apart from a real item.
        if (CharacterModel) {
            ItemLook::SetSprite(img, EmptySlotPicture(CharacterModel->characterTypes, gameItemsType));
            img->color = engine::Color{128, 128, 128, 255};
        } else {
            img->SetEnabled(false);
        }
    }
    if (auto* l = lblLevel.get()) l->text.clear();
    ItemLook::SetSprite(_imgBg.get(), ItemLook::RarityBackground(data::GameItemsType::Common));
    ItemLook::SetSprite(imgBoder.get(), ItemLook::RarityFrame(data::GameItemsType::Common));
    if (auto* b = imgBoder.get()) b->color = engine::Color::White();
}

void ItemEquipController::ItemLookOf(const data::ItemModel& item) {
    if (auto* img = imgItem.get()) {
        ItemLook::SetSprite(img, ItemLook::Icon(item));
        // Undoes the grey tint EmptyLook may have left on the same image.
        img->color = engine::Color::White();
    }
    if (auto* l = lblLevel.get()) l->text = "lv " + std::to_string(item.level);
    ItemLook::SetSprite(_imgBg.get(), ItemLook::RarityBackground(item.gameItemType));
    ItemLook::SetSprite(imgBoder.get(), ItemLook::RarityFrame(item.gameItemType));
    if (auto* b = imgBoder.get()) b->color = engine::Color::White();
}

void ItemEquipController::EquipItem(std::shared_ptr<data::ItemModel> item, std::shared_ptr<data::CharacterModel> hero) {
    // The old item must be released before itemEquip is overwritten. Equipping the same item again
    // skips this, and passing null unequips: the old item's flag drops to 0 and the slot is drawn
    // empty.
    if (itemEquip && itemEquip != item) itemEquip->equip = 0;
    itemEquip = std::move(item);
    // A null hero means that the current one stays.
    if (hero) CharacterModel = std::move(hero);
    if (itemEquip) {
        ItemLookOf(*itemEquip);
        itemEquip->equip = 1;
    } else {
        EmptyLook();
    }
    // Called last, so the listener sees the new item, flag and look.
    if (onEquipeAction) onEquipeAction();
}

// Unlike EquipItem, this leaves the previous item's equip flag alone and does not call
// onEquipeAction.
void ItemEquipController::EquipItem2(std::shared_ptr<data::ItemModel> item,
                                     std::shared_ptr<data::CharacterModel> hero) {
    itemEquip = std::move(item);
    if (hero) CharacterModel = std::move(hero);
    if (itemEquip) {
        ItemLookOf(*itemEquip);
        itemEquip->equip = 1;
    } else {
        EmptyLook();
    }
}

// Here a null hero does clear the stored one. The item stays in place, and only an empty slot is
// redrawn, since its picture depends on the class.
void ItemEquipController::ResetItem(std::shared_ptr<data::CharacterModel> hero) {
    CharacterModel = std::move(hero);
    if (!itemEquip) EmptyLook();
}

void ItemEquipController::ReloadItemData() {
    if (itemEquip) {
        if (auto* l = lblLevel.get()) l->text = "lv " + std::to_string(itemEquip->level);
        return;
    }
    if (auto* img = imgItem.get()) img->SetEnabled(false);
    if (auto* l = lblLevel.get()) l->text.clear();
    ItemLook::SetSprite(_imgBg.get(), ItemLook::RarityBackground(data::GameItemsType::Common));
    ItemLook::SetSprite(imgBoder.get(), ItemLook::RarityFrame(data::GameItemsType::Common));
}

void ItemEquipController::SelectItem() {
    if (!itemEquip) return;
    // HeroesList gives null while that list is hidden, so the tap then falls through to the allies
    // detail.
    if (auto* heroes = IEquipScreen::HeroesList())
        heroes->SelectItem(itemEquip);
    else if (auto* allies = IEquipScreen::AlliesDetail())
        allies->SelectItem(itemEquip);
}

}  // namespace quorvel::home

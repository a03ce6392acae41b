#pragma once
// One equipment slot of a hero panel (weapon, armor or artifact): the worn
// item in its rarity frame with its level, or the class's empty-slot picture
// in grey. A tap opens the worn item's detail.
#include <functional>
#include <memory>

#include "data/CharacterModel.h"
#include "data/GameEnums.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class ItemEquipController : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _imgBg, imgBoder, imgItem;
    engine::Ref<engine::ui::Text> lblLevel;
    data::ItemType gameItemsType = data::ItemType::Weapon;
    std::function<void()> onEquipeAction;
    std::shared_ptr<data::ItemModel> itemEquip;
    std::shared_ptr<data::CharacterModel> CharacterModel;

    // The empty-slot picture of a class and slot kind.
    static std::string EmptySlotPicture(data::CharacterType heroClass, data::ItemType slot);

    // After the hero's row was written: the slot shows `item` (or nothing)
    // and the worn marks follow (the previous item's off, the new one's on).
    void EquipItem(std::shared_ptr<data::ItemModel> item, std::shared_ptr<data::CharacterModel> hero);
    // Shows an item without touching any mark but the new item's in memory.
    void EquipItem2(std::shared_ptr<data::ItemModel> item, std::shared_ptr<data::CharacterModel> hero);
    void ResetItem(std::shared_ptr<data::CharacterModel> hero);
    void ReloadItemData();
    const std::shared_ptr<data::ItemModel>& GetItemEquip() const { return itemEquip; }
    // The slot's tap.
    void SelectItem();

private:
    void EmptyLook();
    void ItemLookOf(const data::ItemModel& item);
};

}  // namespace quorvel::home

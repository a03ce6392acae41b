/*
 * Describes an item by its base stats, the growth per level for many of them, and the state of an
 * owned copy. The getters combine base and growth for a requested level without changing the item,
 * while GetItemCP, UpgradeLevel and CopyFromOther modify it. The field lists at the end expose the
 * same members to the JSON mapping.
 */
#pragma once
// Item definitions (weapons, armors, artifacts, materials) and an owned
// item's model: the same type, the owned copy carrying its own level, count,
// equip flag and counter id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class ItemModel {
public:
    std::string name;
    std::string description;
    int itemID{};
    int level{};
    // Base values, which the getters return unchanged for level 1.
    float damage{}, atkRange{}, crit{}, coolDown{}, manaUsed{}, slow{}, stun{}, fallBack{}, slowDuaration{},
        dpsDamage{}, dpsDamageDuration{};
    int lvUpGold{};
    int lvUpGem{};
    // The level at which growth stops in the getters. At the default of 0, Steps gives -1 for
    // level 0 and above, so set it before asking for stats.
    int maxLevelUpgrade{};
    int itemRate{};
    GameItemsType gameItemType{GameItemsType::Common};
    float atkRate{}, armorBulf{}, inreaseDamage{}, atkRateBulf{}, bloodBulf{}, regainBulf{}, critBufPecent{};
    float lvUpInCreaseDamage{}, lvUpCoolDown{}, lvUpArmorBulf{}, lvUpBloodBulf{}, lvUpRegainBulf{}, lvUpCritBufPecent{};
    // Percentages in whole units: 15 means 15 percent, as HeroData divides the sum by 100.
    float armorBulfPecent{}, lvUpArmorBulfPecent{}, bloodBulfPecent{}, lvUpBloodBulfPecent{}, atkRateBulfPecent{},
        lvUpAtkRateBulfPecent{};
    // Amounts added per level above the first, each paired with a base value.
    float lvUpDamage{}, lvUpAtkRange{}, lvUpAtkRate{}, lvUpCrit{}, lvUpManaUsed{}, lvUpSlow{}, lvUpStun{},
        lvUpFallBack{}, lvUpDpsDamage{}, lvUpDuaration{}, lvUpDpsDuration{}, lvUpSlowDuration{}, lvUpAtkRateBulf{};
    std::string spritePath;
    // Decides which slot of a hero row the item takes; a type other than weapon, armor or artifact
    // takes none.
    ItemType itemType{static_cast<ItemType>(0)};
    CharacterType characterType{CharacterType::Knight};
    ItemPassiveType itemPassiveType{ItemPassiveType::Fire};
    int craftID{};
    int numb{};
    // Set to 1 when HeroData collects the item for a hero.
    int equip{};
    // Identifies one owned copy, whereas itemID belongs to the definition. Hero rows store this
    // number in their slots, where 0 means empty, so an equipped item needs a positive one.
    int counterID{};
    // Refreshed only by calling GetItemCP, so a level change does not alter it by itself.
    int64_t itemCP{};
    bool isTest{};

    // base + growth x (min(levelItem, maxLevelUpgrade) - 1); the level is not
    // raised to 1.
    float GetItemDamage(int levelItem) const;
    float GetItemDamagePecentBulf(int levelItem) const;
    float GetItemAtkRate(int levelItem) const;
    float GetItemAtkRatePecentBulf(int levelItem) const;
    float GetItemArmorBulf(int levelItem) const;
    // Uses the item's own level; the overload above takes any level, for instance to preview an
    // upgrade.
    float GetItemArmorBulf() const;
    float GetItemArmorBulfPecent(int levelItem) const;
    float GetItemBloodBulf(int levelItem) const;
    float GetItemBloodBulfPecent(int levelItem) const;
    float GetItemRegain(int levelItem) const;
    float GetItemCritBulf(int levelItem) const;
    float GetItemCrit(int levelItem) const;
    float GetItemSlow(int levelItem) const;
    float GetItemStun(int levelItem) const;
    float GetItemFailBack(int levelItem) const;
    float GetItemDps(int levelItem) const;

    // Combat power (single-precision), truncated toward zero; also kept in itemCP.
    int64_t GetItemCP();
    // level += value, and the item-upgrade quest counter.
    void UpgradeLevel(int value);
    // Every member except itemCP and isTest.
    void CopyFromOther(const ItemModel& other);

private:
    // The capped number of growth steps shared by the getters and GetItemCP.
    float Steps(int levelItem) const;
};

// Wraps the list in an object so that JSON can hold it under a named field.
class ListItemModel {
public:
    std::vector<std::shared_ptr<ItemModel>> listItemModel;
};

}  // namespace quorvel::data

// Covers every data member, including the owned-copy state. Keep it in step with the class when
// adding or renaming a member.
QUORVEL_JSON_FIELDS(
    quorvel::data::ItemModel,
    QJF(name) QJF(description) QJF(itemID) QJF(level) QJF(damage) QJF(atkRange) QJF(crit) QJF(coolDown) QJF(manaUsed)
        QJF(slow) QJF(stun) QJF(fallBack) QJF(slowDuaration) QJF(dpsDamage) QJF(dpsDamageDuration) QJF(lvUpGold)
            QJF(lvUpGem) QJF(maxLevelUpgrade) QJF(itemRate) QJF(gameItemType) QJF(atkRate) QJF(armorBulf)
                QJF(inreaseDamage) QJF(atkRateBulf) QJF(bloodBulf) QJF(regainBulf) QJF(critBufPecent)
                    QJF(lvUpInCreaseDamage) QJF(lvUpCoolDown) QJF(lvUpArmorBulf) QJF(lvUpBloodBulf) QJF(lvUpRegainBulf)
                        QJF(lvUpCritBufPecent) QJF(armorBulfPecent) QJF(lvUpArmorBulfPecent) QJF(bloodBulfPecent)
                            QJF(lvUpBloodBulfPecent) QJF(atkRateBulfPecent) QJF(lvUpAtkRateBulfPecent) QJF(lvUpDamage)
                                QJF(lvUpAtkRange) QJF(lvUpAtkRate) QJF(lvUpCrit) QJF(lvUpManaUsed) QJF(lvUpSlow)
                                    QJF(lvUpStun) QJF(lvUpFallBack) QJF(lvUpDpsDamage) QJF(lvUpDuaration)
                                        QJF(lvUpDpsDuration) QJF(lvUpSlowDuration) QJF(lvUpAtkRateBulf) QJF(spritePath)
                                            QJF(itemType) QJF(characterType) QJF(itemPassiveType) QJF(craftID) QJF(numb)
                                                QJF(equip) QJF(counterID) QJF(itemCP) QJF(isTest))

QUORVEL_JSON_FIELDS(quorvel::data::ListItemModel, QJF(listItemModel))

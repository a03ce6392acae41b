#pragma once
// The item slots shared by the main-hero and ally rows.
#include "data/GameEnums.h"
#include "data/ItemModel.h"

namespace quorvel::data::detail {

// The slot of an item type (Weapon 1, Armor 2, Artifact 3), or null.
template <class Row>
int* ItemSlot(Row& row, ItemType type) {
    switch (type) {
        case ItemType::Artifact: return &row.itemArtifact;
        case ItemType::Armor: return &row.itemArmor;
        case ItemType::Weapon: return &row.itemWeapon;
        default: return nullptr;
    }
}

template <class Row>
void EquipInto(Row& row, const ItemModel* newItem, const ItemModel* curItem) {
    if (newItem) {
        if (int* slot = ItemSlot(row, newItem->itemType)) *slot = newItem->counterID;
    } else if (curItem) {
        if (int* slot = ItemSlot(row, curItem->itemType)) *slot = 0;
    }
}

template <class Row>
void UnequipFrom(Row& row, const ItemModel* curItem) {
    if (!curItem) return;
    if (int* slot = ItemSlot(row, curItem->itemType)) *slot = 0;
}

// The live object when it is held shared, else a copy of what it holds now.
template <class Row>
std::shared_ptr<Row> Shared(Row& row) {
    if (auto self = row.weak_from_this().lock()) return self;
    return std::make_shared<Row>(row);
}

}  // namespace quorvel::data::detail

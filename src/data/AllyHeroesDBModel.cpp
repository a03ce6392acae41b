/*
 * Forwards equipping and unequipping on an ally row to shared helpers, which receive the row
 * itself to change.
 */
#include "data/AllyHeroesDBModel.h"

#include "data/HeroRowSlots.h"

namespace quorvel::data {

void AllyHeroesDBModel::EquipItem(const ItemModel* newItem, const ItemModel* curItem) {
    detail::EquipInto(*this, newItem, curItem);
}

void AllyHeroesDBModel::UnEquipItem(const ItemModel* curItem) { detail::UnequipFrom(*this, curItem); }

}  // namespace quorvel::data

#include "data/AllyHeroesDBModel.h"

#include "data/HeroRowSlots.h"
#include "data/PlayerManager.h"

namespace quorvel::data {

void AllyHeroesDBModel::EquipItem(const ItemModel* newItem, const ItemModel* curItem) {
    detail::EquipInto(*this, newItem, curItem);
    PlayerManager::GetInstance()->SaveAllyHeroes(detail::Shared(*this));
}

void AllyHeroesDBModel::UnEquipItem(const ItemModel* curItem) {
    detail::UnequipFrom(*this, curItem);
    PlayerManager::GetInstance()->SaveAllyHeroes(detail::Shared(*this));
}

}  // namespace quorvel::data

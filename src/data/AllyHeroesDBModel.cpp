#include "data/AllyHeroesDBModel.h"

#include "data/HeroRowSlots.h"
#include "data/PlayerManager.h"

namespace quorvel::data {

void AllyHeroesDBModel::EquipItem(const ItemModel* newItem, const ItemModel* curItem) {
    quorvel::data::detail::EquipInto(*this, newItem, curItem);
    quorvel::data::PlayerManager::GetInstance()->SaveAllyHeroes(quorvel::data::detail::Shared(*this));
}

void AllyHeroesDBModel::UnEquipItem(const ItemModel* curItem) {
    quorvel::data::detail::UnequipFrom(*this, curItem);
    quorvel::data::PlayerManager::GetInstance()->SaveAllyHeroes(quorvel::data::detail::Shared(*this));
}

}  // namespace quorvel::data

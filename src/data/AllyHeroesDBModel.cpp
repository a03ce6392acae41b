#include "data/AllyHeroesDBModel.h"

#include "data/HeroRowSlots.h"
#include "data/PlayerManager.h"

void AllyHeroesDBModel::EquipItem(const ItemModel* newItem, const ItemModel* curItem) {
    quorvel::detail::EquipInto(*this, newItem, curItem);
    quorvel::DataManager::PlayerManager::GetInstance()->SaveAllyHeroes(quorvel::detail::Shared(*this));
}

void AllyHeroesDBModel::UnEquipItem(const ItemModel* curItem) {
    quorvel::detail::UnequipFrom(*this, curItem);
    quorvel::DataManager::PlayerManager::GetInstance()->SaveAllyHeroes(quorvel::detail::Shared(*this));
}

#include "data/MainHeroesDBModel.h"

#include "data/CharacterModel.h"
#include "data/HeroRowSlots.h"
#include "data/PlayerManager.h"
#include "data/SkillModel.h"

namespace quorvel::data {

void MainHeroesDBModel::EquipItem(const ItemModel* newItem, const ItemModel* curItem) {
    detail::EquipInto(*this, newItem, curItem);
    PlayerManager::GetInstance()->SaveMainHeroes(detail::Shared(*this));
}

void MainHeroesDBModel::UnEquipItem(const ItemModel* curItem) {
    detail::UnequipFrom(*this, curItem);
    PlayerManager::GetInstance()->SaveMainHeroes(detail::Shared(*this));
}

void MainHeroesDBModel::SetListSkill(const CharacterModel& hero) {
    listSkill.clear();
    for (const auto& skill : hero.skillList) {
        if (!skill) continue;
        skill->level = 1;
        listSkill[skill->skillID] = skill;
        switch (skill->skillID) {
            case 1: skill1Level = 1; break;
            case 2: skill2Level = 1; break;
            case 3: skill3Level = 1; break;
            default: break;
        }
    }
}

void MainHeroesDBModel::GetListSkill(const CharacterModel& hero) {
    listSkill.clear();
    for (const auto& skill : hero.skillList) {
        if (!skill) continue;
        switch (skill->skillID) {
            case 1: skill->level = skill1Level; break;
            case 2: skill->level = skill2Level; break;
            case 3: skill->level = skill3Level; break;
            default: continue;
        }
        listSkill[skill->skillID] = skill;
    }
}

void MainHeroesDBModel::SaveListSkill() {
    for (const auto& [id, skill] : listSkill) {
        if (!skill) continue;
        switch (id) {
            case 1: skill1Level = skill->level; break;
            case 2: skill2Level = skill->level; break;
            case 3: skill3Level = skill->level; break;
            default: break;
        }
    }
}

}  // namespace quorvel::data

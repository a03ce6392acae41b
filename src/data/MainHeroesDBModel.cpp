/*
 * Moves skill levels between a hero's row and its skill objects, and hands equipment changes to
 * the slot helpers. A new hero goes through SetListSkill and a loaded one through GetListSkill;
 * from then on listSkill shares its skills with the hero. Levels raised there reach the row only
 * through SaveListSkill, so that has to run before the row is saved.
 */
#include "data/MainHeroesDBModel.h"

#include <algorithm>

#include "data/CharacterModel.h"
#include "data/HeroRowSlots.h"
#include "data/SkillModel.h"

namespace quorvel::data {

void MainHeroesDBModel::EquipItem(const ItemModel* newItem, const ItemModel* curItem) {
    detail::EquipInto(*this, newItem, curItem);
}

void MainHeroesDBModel::UnEquipItem(const ItemModel* curItem) { detail::UnequipFrom(*this, curItem); }

// A hero's skills 1 to 3 are the first three entries of its skill list,
// whatever ids the definitions give them.
void MainHeroesDBModel::SetListSkill(const CharacterModel& hero) {
    listSkill.clear();
    for (size_t i = 0; i < hero.skillList.size(); ++i) {
        const auto& skill = hero.skillList[i];
        // Numbers follow positions: if the first entry is null, the second is still skill 2.
        if (!skill) continue;
        skill->level = 1;
        // Skills past the third are set to level 1 too, but get no number and no column.
        if (i < 3) listSkill[static_cast<int>(i) + 1] = skill;
    }
    skill1Level = skill2Level = skill3Level = 1;
}

void MainHeroesDBModel::GetListSkill(const CharacterModel& hero) {
    listSkill.clear();
    const int levels[3] = {skill1Level, skill2Level, skill3Level};
    const size_t n = std::min<size_t>(hero.skillList.size(), 3);
    for (size_t i = 0; i < n; ++i) {
        const auto& skill = hero.skillList[i];
        if (!skill) continue;
        // A row written before its skills had levels keeps the definition's.
        if (levels[i] > 0) skill->level = levels[i];
        listSkill[static_cast<int>(i) + 1] = skill;
    }
}

// A number that listSkill lacks leaves its column unchanged.
void MainHeroesDBModel::SaveListSkill() {
    for (const auto& [number, skill] : listSkill) {
        if (!skill) continue;
        switch (number) {
            case 1: skill1Level = skill->level; break;
            case 2: skill2Level = skill->level; break;
            case 3: skill3Level = skill->level; break;
            default: break;
        }
    }
}

}  // namespace quorvel::data

#pragma once
// An owned main hero. `listSkill` (skill number 1 to 3 -> the hero's skill
// objects, the first three of its skill list) is kept in memory only. The equip operations save the row through the player
// store (a queued write of this very object when it is held shared).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class ItemModel;
class SkillModel;
class CharacterModel;

class MainHeroesDBModel : public std::enable_shared_from_this<MainHeroesDBModel> {
public:
    MainHeroesDBModel() = default;

    int charID{};
    int level{};
    int evolutionLevel{};
    int itemWeapon{};
    int itemArmor{};
    int itemArtifact{};
    int skill1Level{};
    int skill2Level{};
    int skill3Level{};

    std::map<int, std::shared_ptr<SkillModel>> listSkill;

    // Puts `newItem` into the slot of its type; without one, empties the slot
    // of `curItem`'s type. The row only changes: the player store's EquipItem
    // and UnEquipItem call these and save it.
    void EquipItem(const ItemModel* newItem, const ItemModel* curItem);
    void UnEquipItem(const ItemModel* curItem);
    // A new hero: every skill of `hero` at level 1 (changed in place).
    void SetListSkill(const CharacterModel& hero);
    // An owned hero: skills 1 to 3 of `hero` at the row's levels.
    void GetListSkill(const CharacterModel& hero);
    // Copies the levels of skills 1 to 3 back into the row (not saved).
    void SaveListSkill();
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::MainHeroesDBModel>&
engine::SqliteSchemaOf<quorvel::data::MainHeroesDBModel>() {
    using Row = quorvel::data::MainHeroesDBModel;
    static const auto table = engine::SqliteTable<Row>("MainHeroesDBModel")
                                  .Column("charID", &Row::charID, engine::kPrimaryKey | engine::kUnique)
                                  .Column("level", &Row::level)
                                  .Column("evolutionLevel", &Row::evolutionLevel)
                                  .Column("itemWeapon", &Row::itemWeapon)
                                  .Column("itemArmor", &Row::itemArmor)
                                  .Column("itemArtifact", &Row::itemArtifact)
                                  .Column("skill1Level", &Row::skill1Level)
                                  .Column("skill2Level", &Row::skill2Level)
                                  .Column("skill3Level", &Row::skill3Level);
    return table;
}

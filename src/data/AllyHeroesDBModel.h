#pragma once
// An owned ally. `indexHero` is the ally's roster number (the key; castle
// slots refer to allies by it); several rows may share a `charID`.
#include <memory>
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class ItemModel;

class AllyHeroesDBModel : public std::enable_shared_from_this<AllyHeroesDBModel> {
public:
    AllyHeroesDBModel() = default;

    int indexHero{};
    int charID{};
    int level{};
    int evolutionLevel{};
    std::optional<std::string> items;
    std::optional<std::string> skillLevel;
    int itemWeapon{};
    int itemArmor{};
    int itemArtifact{};
    int skill1Level{};
    int skill2Level{};
    int skill3Level{};

    // As the main hero's: slot by item type; the player store saves the row.
    void EquipItem(const ItemModel* newItem, const ItemModel* curItem);
    void UnEquipItem(const ItemModel* curItem);
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::AllyHeroesDBModel>&
engine::SqliteSchemaOf<quorvel::data::AllyHeroesDBModel>() {
    using Row = quorvel::data::AllyHeroesDBModel;
    static const auto table = engine::SqliteTable<Row>("AllyHeroesDBModel")
                                  .Column("indexHero", &Row::indexHero, engine::kPrimaryKey)
                                  .Column("charID", &Row::charID)
                                  .Column("level", &Row::level)
                                  .Column("evolutionLevel", &Row::evolutionLevel)
                                  .Column("items", &Row::items)
                                  .Column("skillLevel", &Row::skillLevel)
                                  .Column("itemWeapon", &Row::itemWeapon)
                                  .Column("itemArmor", &Row::itemArmor)
                                  .Column("itemArtifact", &Row::itemArtifact)
                                  .Column("skill1Level", &Row::skill1Level)
                                  .Column("skill2Level", &Row::skill2Level)
                                  .Column("skill3Level", &Row::skill3Level);
    return table;
}

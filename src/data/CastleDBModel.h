/*
 * Defines the castle row and the mapping by which its table is created and checked. When a save is
 * opened, DataService compares an existing table with this mapping: a missing `id` column, or
 * values of the wrong type in a mapped column, cause the whole save to be set aside. Another
 * missing column is accepted.
 */
#pragma once
// The castle (one row).
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class CastleDBModel {
public:
    int id{};
    // Changing a field's type here also changes which stored values count as damage: text in an
    // integer column is enough.
    int level{};
    std::optional<std::string> heroes;
    int equip{};
    int leftHero1{};
    int leftHero2{};
    int rightHero1{};
    int rightHero2{};
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::CastleDBModel>& engine::SqliteSchemaOf<quorvel::data::CastleDBModel>() {
    using Row = quorvel::data::CastleDBModel;
    static const auto table = engine::SqliteTable<Row>("CastleDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("level", &Row::level)
                                  .Column("heroes", &Row::heroes)
                                  .Column("equip", &Row::equip)
                                  .Column("leftHero1", &Row::leftHero1)
                                  .Column("leftHero2", &Row::leftHero2)
                                  .Column("rightHero1", &Row::rightHero1)
                                  .Column("rightHero2", &Row::rightHero2);
    return table;
}

/*
 * Defines an owned recipe's row and its column mapping. The mapping makes only `id` unique, so the
 * code that writes a row must keep `craftID` equal to it. DataService also checks an existing
 * table against this mapping when it opens a save.
 */
#pragma once
// An owned recipe: `id` equals `craftID`.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class CraftDBModel {
public:
    int id{};
    int craftID{};
    int craftNumb{};
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::CraftDBModel>& engine::SqliteSchemaOf<quorvel::data::CraftDBModel>() {
    using Row = quorvel::data::CraftDBModel;
    static const auto table = engine::SqliteTable<Row>("CraftDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("craftID", &Row::craftID)
                                  .Column("craftNumb", &Row::craftNumb);
    return table;
}

#pragma once
// An owned recipe: `id` equals `craftID`.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

class CraftDBModel {
public:
    int id{};
    int craftID{};
    int craftNumb{};
};

template <>
inline const engine::SqliteTable<CraftDBModel>& engine::SqliteSchemaOf<CraftDBModel>() {
    using Row = CraftDBModel;
    static const auto table = engine::SqliteTable<Row>("CraftDBModel")
        .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
        .Column("craftID", &Row::craftID)
        .Column("craftNumb", &Row::craftNumb);
    return table;
}

#pragma once
// One free key/value property of the save.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

class GamePropertyDB {
public:
    std::optional<std::string> pKey;
    std::optional<std::string> pValue;
};

template <>
inline const engine::SqliteTable<GamePropertyDB>& engine::SqliteSchemaOf<GamePropertyDB>() {
    using Row = GamePropertyDB;
    static const auto table = engine::SqliteTable<Row>("GamePropertyDB")
        .Column("pKey", &Row::pKey, engine::kPrimaryKey | engine::kUnique)
        .Column("pValue", &Row::pValue);
    return table;
}

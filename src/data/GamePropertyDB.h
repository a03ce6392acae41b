/*
 * Holds one property row and maps it to its SQLite table, with the key as primary key.
 */
#pragma once
// One free key/value property of the save.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class GamePropertyDB {
public:
    std::optional<std::string> pKey;
    std::optional<std::string> pValue;
};

}  // namespace quorvel::data

// Ties column names to members; renaming a string changes the stored column, not just the code.
template <>
inline const engine::SqliteTable<quorvel::data::GamePropertyDB>&
engine::SqliteSchemaOf<quorvel::data::GamePropertyDB>() {
    using Row = quorvel::data::GamePropertyDB;
    static const auto table = engine::SqliteTable<Row>("GamePropertyDB")
                                  .Column("pKey", &Row::pKey, engine::kPrimaryKey | engine::kUnique)
                                  .Column("pValue", &Row::pValue);
    return table;
}

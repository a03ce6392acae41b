/*
 * Binds each counter to a column of one table, with one row per box id.
 */
#pragma once
// Opening counters of one loot-box kind.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class LootBoxDBModel {
public:
    int id{};
    int numbOpen{};
    int numbMediumOpen{};
    int numbHardOpen{};
    int numbSuperHardOpen{};
};

}  // namespace quorvel::data

// `inline` is needed because a full specialization in a header would otherwise be defined once in
// each source file that includes it.
template <>
inline const engine::SqliteTable<quorvel::data::LootBoxDBModel>&
engine::SqliteSchemaOf<quorvel::data::LootBoxDBModel>() {
    using Row = quorvel::data::LootBoxDBModel;
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const auto table = engine::SqliteTable<Row>("LootBoxDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("numbOpen", &Row::numbOpen)
                                  .Column("numbMediumOpen", &Row::numbMediumOpen)
                                  .Column("numbHardOpen", &Row::numbHardOpen)
                                  .Column("numbSuperHardOpen", &Row::numbSuperHardOpen);
    return table;
}

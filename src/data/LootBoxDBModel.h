#pragma once
// Opening counters of one loot-box kind.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::model {

class LootBoxDBModel {
public:
    int id{};
    int numbOpen{};
    int numbMediumOpen{};
    int numbHardOpen{};
    int numbSuperHardOpen{};
};

}  // namespace quorvel::model

template <>
inline const engine::SqliteTable<quorvel::model::LootBoxDBModel>& engine::SqliteSchemaOf<quorvel::model::LootBoxDBModel>() {
    using Row = quorvel::model::LootBoxDBModel;
    static const auto table = engine::SqliteTable<Row>("LootBoxDBModel")
        .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
        .Column("numbOpen", &Row::numbOpen)
        .Column("numbMediumOpen", &Row::numbMediumOpen)
        .Column("numbHardOpen", &Row::numbHardOpen)
        .Column("numbSuperHardOpen", &Row::numbSuperHardOpen);
    return table;
}

/*
 * Maps a two-column table of stars whose primary key is the boss itself, so a boss has at most one
 * row, unlike in BossHunterDBModel, where a separate `id` is the key.
 */
#pragma once
// Hunter-boss stars.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class BossHunterDetailModel {
public:
    int bossId{};
    int star{};
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::BossHunterDetailModel>&
engine::SqliteSchemaOf<quorvel::data::BossHunterDetailModel>() {
    using Row = quorvel::data::BossHunterDetailModel;
    static const auto table = engine::SqliteTable<Row>("BossHunterDetailModel")
                                  .Column("bossId", &Row::bossId, engine::kPrimaryKey | engine::kUnique)
                                  .Column("star", &Row::star);
    return table;
}

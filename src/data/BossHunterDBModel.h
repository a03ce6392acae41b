/*
 * Defines the row for a hunter boss's results and its column mapping, which DataService::InitTable
 * uses to create the table.
 */
#pragma once
// Hunter-boss progress.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class BossHunterDBModel {
public:
    int id{};
    // Only `id` is a key. The table itself does not stop two rows from naming the same boss, so
    // code that adds rows has to look for an existing one.
    int bossID{};
    // BossHunterDetailModel has a star column too, and nothing in the two mappings ties the values
    // together.
    int star{};
    int win{};
    int lose{};
    int numbPlay{};
    int unlock{};
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::BossHunterDBModel>&
engine::SqliteSchemaOf<quorvel::data::BossHunterDBModel>() {
    using Row = quorvel::data::BossHunterDBModel;
    static const auto table = engine::SqliteTable<Row>("BossHunterDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("bossID", &Row::bossID)
                                  .Column("star", &Row::star)
                                  .Column("win", &Row::win)
                                  .Column("lose", &Row::lose)
                                  .Column("numbPlay", &Row::numbPlay)
                                  .Column("unlock", &Row::unlock);
    return table;
}

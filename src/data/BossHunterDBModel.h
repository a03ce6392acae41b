#pragma once
// Hunter-boss progress.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::model {

class BossHunterDBModel {
public:
    int id{};
    int bossID{};
    int star{};
    int win{};
    int lose{};
    int numbPlay{};
    int unlock{};
};

}  // namespace quorvel::model

template <>
inline const engine::SqliteTable<quorvel::model::BossHunterDBModel>& engine::SqliteSchemaOf<quorvel::model::BossHunterDBModel>() {
    using Row = quorvel::model::BossHunterDBModel;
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

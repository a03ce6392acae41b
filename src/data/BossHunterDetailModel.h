#pragma once
// Hunter-boss stars.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::model {

class BossHunterDetailModel {
public:
    int bossId{};
    int star{};
};

}  // namespace quorvel::model

template <>
inline const engine::SqliteTable<quorvel::model::BossHunterDetailModel>& engine::SqliteSchemaOf<quorvel::model::BossHunterDetailModel>() {
    using Row = quorvel::model::BossHunterDetailModel;
    static const auto table = engine::SqliteTable<Row>("BossHunterDetailModel")
        .Column("bossId", &Row::bossId, engine::kPrimaryKey | engine::kUnique)
        .Column("star", &Row::star);
    return table;
}

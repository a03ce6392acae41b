/*
 * Holds one stage's saved progress and maps it to its SQLite table.
 */
#pragma once
// The result of one campaign stage; the database assigns `id`.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class GameStageDBModel {
public:
    // Stays 0 until the row has been stored, so 0 marks a row not yet tied to a stored one.
    int id{};
    int stageID{};
    int zoneID{};
    int numbStar{};
    int dailyPlay{};
    int easyMode{};
    int normalMode{};
    int hardMode{};
};

}  // namespace quorvel::data

// A new field is saved only if it also gets a column here. The key is id alone, so the table
// itself allows two rows for the same zone and stage.
template <>
inline const engine::SqliteTable<quorvel::data::GameStageDBModel>&
engine::SqliteSchemaOf<quorvel::data::GameStageDBModel>() {
    using Row = quorvel::data::GameStageDBModel;
    static const auto table =
        engine::SqliteTable<Row>("GameStageDBModel")
            .Column("id", &Row::id, engine::kPrimaryKey | engine::kAutoIncrement | engine::kUnique)
            .Column("stageID", &Row::stageID)
            .Column("zoneID", &Row::zoneID)
            .Column("numbStar", &Row::numbStar)
            .Column("dailyPlay", &Row::dailyPlay)
            .Column("easyMode", &Row::easyMode)
            .Column("normalMode", &Row::normalMode)
            .Column("hardMode", &Row::hardMode);
    return table;
}

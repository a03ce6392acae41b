#pragma once
// The result of one campaign stage; the database assigns `id`.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

class GameStageDBModel {
public:
    int id{};
    int stageID{};
    int zoneID{};
    int numbStar{};
    int dailyPlay{};
    int easyMode{};
    int normalMode{};
    int hardMode{};
};

template <>
inline const engine::SqliteTable<GameStageDBModel>& engine::SqliteSchemaOf<GameStageDBModel>() {
    using Row = GameStageDBModel;
    static const auto table = engine::SqliteTable<Row>("GameStageDBModel")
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

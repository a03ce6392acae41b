#pragma once
// One event quest's progress.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

class EventQuestDBModel {
public:
    int questID{};
    int currentStep{};
    int status{};
    double questValue{};
    int questType{};
};

template <>
inline const engine::SqliteTable<EventQuestDBModel>& engine::SqliteSchemaOf<EventQuestDBModel>() {
    using Row = EventQuestDBModel;
    static const auto table = engine::SqliteTable<Row>("EventQuestDBModel")
        .Column("questID", &Row::questID, engine::kPrimaryKey | engine::kUnique)
        .Column("currentStep", &Row::currentStep)
        .Column("status", &Row::status)
        .Column("questValue", &Row::questValue)
        .Column("questType", &Row::questType);
    return table;
}

/*
 * One quest row, keyed by questID, with its column mapping; questValue is a double while the other
 * fields are ints.
 */
#pragma once
// One event quest's progress.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class EventQuestDBModel {
public:
    int questID{};
    int currentStep{};
    int status{};
    double questValue{};
    int questType{};
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::EventQuestDBModel>&
engine::SqliteSchemaOf<quorvel::data::EventQuestDBModel>() {
    using Row = quorvel::data::EventQuestDBModel;
    // Each string is the stored column's name and does not depend on the member's name, so a
    // member can be renamed while its string stays as it is.
    static const auto table = engine::SqliteTable<Row>("EventQuestDBModel")
                                  .Column("questID", &Row::questID, engine::kPrimaryKey | engine::kUnique)
                                  .Column("currentStep", &Row::currentStep)
                                  .Column("status", &Row::status)
                                  .Column("questValue", &Row::questValue)
                                  .Column("questType", &Row::questType);
    return table;
}

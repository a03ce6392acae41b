/*
 * A flat row record and the table description that ties each field to a column of the same name.
 * SqliteSchemaOf is specialised for the row type, so generic table code can find the mapping from
 * the type alone.
 */
#pragma once
// One step of the day's daily events.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class EventDBModel {
public:
    int id{};
    int eventType{};
    int eventMainId{};
    int eventChildId{};
    int eventValue{};
    int eventPrize{};
    int eventStatus{};
    int currentValue{};
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::EventDBModel>& engine::SqliteSchemaOf<quorvel::data::EventDBModel>() {
    using Row = quorvel::data::EventDBModel;
    // Built on the first call and shared by later ones. With id as primary key, two steps cannot
    // sit in the table under one id.
    static const auto table = engine::SqliteTable<Row>("EventDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("eventType", &Row::eventType)
                                  .Column("eventMainId", &Row::eventMainId)
                                  .Column("eventChildId", &Row::eventChildId)
                                  .Column("eventValue", &Row::eventValue)
                                  .Column("eventPrize", &Row::eventPrize)
                                  .Column("eventStatus", &Row::eventStatus)
                                  .Column("currentValue", &Row::currentValue);
    return table;
}

#pragma once
// One quest counter: a lifetime total (`Value1`) and the total of the day
// `DailyDate` ("MM/dd/yyyy"); the database assigns `questID`.
#include <optional>
#include <string>

#include "data/QuestType.h"
#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class PlayerQuestData {
public:
    int questID{};
    std::optional<std::string> Type;
    int Value1{};
    int Value2{};
    int TargetID{};
    std::optional<std::string> DailyDate;
    int DailyCurrentValue{};

    PlayerQuestData() = default;
    // `Type` = the kind's name, `DailyDate` missing, `DailyCurrentValue` 0.
    PlayerQuestData(QuestType type, int value1, int value2, int target);

    void ResetDaily(const std::string& date);
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::PlayerQuestData>&
engine::SqliteSchemaOf<quorvel::data::PlayerQuestData>() {
    using Row = quorvel::data::PlayerQuestData;
    static const auto table =
        engine::SqliteTable<Row>("PlayerQuestData")
            .Column("questID", &Row::questID, engine::kPrimaryKey | engine::kAutoIncrement | engine::kUnique)
            .Column("Type", &Row::Type)
            .Column("Value1", &Row::Value1)
            .Column("Value2", &Row::Value2)
            .Column("TargetID", &Row::TargetID)
            .Column("DailyDate", &Row::DailyDate)
            .Column("DailyCurrentValue", &Row::DailyCurrentValue);
    return table;
}

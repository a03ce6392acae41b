/*
 * Pairs a plain row class with the table description that ties each column name to a member,
 * through which the database layer reads and writes these rows.
 */
#pragma once
// The current season's record.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class Event1YearDBModel {
public:
    int id{};
    int eventPoint{};
    int numbKnife{};
    int vipLevel{};
    int battlePass{};
    int giftID{};
    int todayCandy{};
    // Optional text can be absent as well as empty, so test for a value before reading it;
    // freeGift and timeTicketShow follow the same rule.
    std::optional<std::string> goldenPassGift;
    std::optional<std::string> freeGift;
    int eventStatus{};
    std::optional<std::string> timeTicketShow;
    int x2Knife{};
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::Event1YearDBModel>&
engine::SqliteSchemaOf<quorvel::data::Event1YearDBModel>() {
    using Row = quorvel::data::Event1YearDBModel;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. A member without a Column entry here is not part of the table.
    static const auto table = engine::SqliteTable<Row>("Event1YearDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("eventPoint", &Row::eventPoint)
                                  .Column("numbKnife", &Row::numbKnife)
                                  .Column("vipLevel", &Row::vipLevel)
                                  .Column("battlePass", &Row::battlePass)
                                  .Column("giftID", &Row::giftID)
                                  .Column("todayCandy", &Row::todayCandy)
                                  .Column("goldenPassGift", &Row::goldenPassGift)
                                  .Column("freeGift", &Row::freeGift)
                                  .Column("eventStatus", &Row::eventStatus)
                                  .Column("timeTicketShow", &Row::timeTicketShow)
                                  .Column("x2Knife", &Row::x2Knife);
    return table;
}

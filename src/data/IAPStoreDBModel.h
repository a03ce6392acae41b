/*
 * Maps a purchase record to its SQLite table: the class holds the row and the schema function ties
 * each column name to a member.
 */
#pragma once
// One purchase in the local ledger; `timeBuy` is the en-US short date ("M/d/yyyy").
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class IAPStoreDBModel {
public:
    int id{};
    int packID{};
    // An empty optional stands for no value, which differs from an empty string.
    std::optional<std::string> transactionID;
    std::optional<std::string> timeBuy;
    std::optional<std::string> price;
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::IAPStoreDBModel>&
engine::SqliteSchemaOf<quorvel::data::IAPStoreDBModel>() {
    using Row = quorvel::data::IAPStoreDBModel;
    // Built once, on the first call, and then shared by reference. A new member needs its own
    // Column entry to be stored.
    static const auto table = engine::SqliteTable<Row>("IAPStoreDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("packID", &Row::packID)
                                  .Column("transactionID", &Row::transactionID)
                                  .Column("timeBuy", &Row::timeBuy)
                                  .Column("price", &Row::price);
    return table;
}

/*
 * Defines the row kept for the black market and the mapping that ties its fields to columns.
 * DataService::InitTable creates the table from this mapping, so a new field reaches the database
 * only once it has a Column entry as well.
 */
#pragma once
// The black market's state (one row); `openTime` is the en-US general date-time.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class BlackMarketDBModel {
public:
    int id{};
    std::optional<std::string> openTime;
    int numbOpen{};
    int slotExpand{};
    int numbReset{};
    std::optional<std::string> listItemID;
};

}  // namespace quorvel::data

// The specialization must be visible before SqliteSchemaOf is first used for this row type, hence
// its place beside the class.
template <>
inline const engine::SqliteTable<quorvel::data::BlackMarketDBModel>&
engine::SqliteSchemaOf<quorvel::data::BlackMarketDBModel>() {
    using Row = quorvel::data::BlackMarketDBModel;
    static const auto table = engine::SqliteTable<Row>("BlackMarketDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("openTime", &Row::openTime)
                                  .Column("numbOpen", &Row::numbOpen)
                                  .Column("slotExpand", &Row::slotExpand)
                                  .Column("numbReset", &Row::numbReset)
                                  .Column("listItemID", &Row::listItemID);
    return table;
}

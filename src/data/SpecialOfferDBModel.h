/*
 * Defines the special-offer row and the table schema that ties its columns to the members.
 */
#pragma once
// A special offer.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class SpecialOfferDBModel {
public:
    int id{};
    // An empty optional keeps a missing value apart from an empty text.
    std::optional<std::string> timeCreate;
    std::optional<std::string> listItem;
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::SpecialOfferDBModel>&
engine::SqliteSchemaOf<quorvel::data::SpecialOfferDBModel>() {
    using Row = quorvel::data::SpecialOfferDBModel;
    // Built once and shared by later calls. RowJson.h takes its JSON keys and their order from
    // these columns too.
    static const auto table = engine::SqliteTable<Row>("SpecialOfferDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("timeCreate", &Row::timeCreate)
                                  .Column("listItem", &Row::listItem);
    return table;
}

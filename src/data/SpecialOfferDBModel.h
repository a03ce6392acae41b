#pragma once
// A special offer.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::model {

class SpecialOfferDBModel {
public:
    int id{};
    std::optional<std::string> timeCreate;
    std::optional<std::string> listItem;
};

}  // namespace quorvel::model

template <>
inline const engine::SqliteTable<quorvel::model::SpecialOfferDBModel>& engine::SqliteSchemaOf<quorvel::model::SpecialOfferDBModel>() {
    using Row = quorvel::model::SpecialOfferDBModel;
    static const auto table = engine::SqliteTable<Row>("SpecialOfferDBModel")
        .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
        .Column("timeCreate", &Row::timeCreate)
        .Column("listItem", &Row::listItem);
    return table;
}

/*
 * Binds a sale-off pack to a table with one row per `id`.
 */
#pragma once
// A personal sale-off pack; `dateCreate` is "MM/dd/yyyy".
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class PackSaleOffDBModel {
public:
    int id{};
    // Not unique in the table, unlike `id`, so several rows can name the same pack.
    int packID{};
    int buy{};
    // May hold no date at all. As text, "12/01/2023" sorts after "01/05/2024", so dates need
    // parsing before they are compared.
    std::optional<std::string> dateCreate;
    int finish{};
    int userType{};
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::PackSaleOffDBModel>&
engine::SqliteSchemaOf<quorvel::data::PackSaleOffDBModel>() {
    using Row = quorvel::data::PackSaleOffDBModel;
    // Built once, on the first call; later calls return the same table.
    static const auto table = engine::SqliteTable<Row>("PackSaleOffDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("packID", &Row::packID)
                                  .Column("buy", &Row::buy)
                                  .Column("dateCreate", &Row::dateCreate)
                                  .Column("finish", &Row::finish)
                                  .Column("userType", &Row::userType);
    return table;
}

#pragma once
// One entry of the pack rotation.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::model {

class BonusPackDBModel {
public:
    int id{};
    std::optional<std::string> packName;
    std::optional<std::string> timeOpen;
    int numbOpen{};
    std::optional<std::string> packOpen;
};

}  // namespace quorvel::model

template <>
inline const engine::SqliteTable<quorvel::model::BonusPackDBModel>& engine::SqliteSchemaOf<quorvel::model::BonusPackDBModel>() {
    using Row = quorvel::model::BonusPackDBModel;
    static const auto table = engine::SqliteTable<Row>("BonusPackDBModel")
        .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
        .Column("packName", &Row::packName)
        .Column("timeOpen", &Row::timeOpen)
        .Column("numbOpen", &Row::numbOpen)
        .Column("packOpen", &Row::packOpen);
    return table;
}

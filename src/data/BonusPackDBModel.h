/*
 * Defines a pack rotation row and its column mapping, from which DataService::InitTable creates
 * the table in saves that lack it.
 */
#pragma once
// One entry of the pack rotation.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class BonusPackDBModel {
public:
    int id{};
    // The optional texts can hold no value at all, which differs from an empty text, so test them
    // before reading.
    std::optional<std::string> packName;
    std::optional<std::string> timeOpen;
    int numbOpen{};
    std::optional<std::string> packOpen;
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::BonusPackDBModel>&
engine::SqliteSchemaOf<quorvel::data::BonusPackDBModel>() {
    using Row = quorvel::data::BonusPackDBModel;
    // Built on the first call and reused by later ones; callers hold a reference to this one
    // object.
    static const auto table = engine::SqliteTable<Row>("BonusPackDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("packName", &Row::packName)
                                  .Column("timeOpen", &Row::timeOpen)
                                  .Column("numbOpen", &Row::numbOpen)
                                  .Column("packOpen", &Row::packOpen);
    return table;
}

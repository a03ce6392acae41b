/*
 * Describes the stored login row: the class carries the values, and the schema specialisation ties
 * each member to a column of the same name for the table code to read and write.
 */
#pragma once
// The login session (one row, default id 0). The session token never reaches this row:
// it lives in memory only, so `sessionKey` stays NULL.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class PlayerSaveLoginDBModel {
public:
    int id{};
    int login{};
    std::optional<std::string> sessionKey;
    // An empty optional is a missing value, distinct from an empty string.
    std::optional<std::string> userId;
    std::optional<std::string> fbId;
    std::optional<std::string> userName;
    std::optional<std::string> avatar;
    std::optional<std::string> wallet;
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::PlayerSaveLoginDBModel>&
engine::SqliteSchemaOf<quorvel::data::PlayerSaveLoginDBModel>() {
    using Row = quorvel::data::PlayerSaveLoginDBModel;
    // Built once, on the first call, then shared. The id is not auto-incremented, so the object's
    // own id is the key, and the default 0 keeps addressing the same row.
    static const auto table = engine::SqliteTable<Row>("PlayerSaveLoginDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("login", &Row::login)
                                  .Column("sessionKey", &Row::sessionKey)
                                  .Column("userId", &Row::userId)
                                  .Column("fbId", &Row::fbId)
                                  .Column("userName", &Row::userName)
                                  .Column("avatar", &Row::avatar)
                                  .Column("wallet", &Row::wallet);
    return table;
}

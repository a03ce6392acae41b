/*
 * Holds one row of zone progress and maps it to the SQLite table "ZoneDBModel", whose columns
 * carry the same names as the fields.
 */
#pragma once
// Progress in one zone.
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class ZoneDBModel {
public:
    int id{};
    int stageID{};
    int zoneID{};
    int numbStage{};
    int treasureClaim{};
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::ZoneDBModel>& engine::SqliteSchemaOf<quorvel::data::ZoneDBModel>() {
    using Row = quorvel::data::ZoneDBModel;
    // Built on first use and shared afterwards. The cloud-save registry also uses this name as its
    // key, so changing it changes what LoadZipJsonData accepts.
    static const auto table = engine::SqliteTable<Row>("ZoneDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("stageID", &Row::stageID)
                                  .Column("zoneID", &Row::zoneID)
                                  .Column("numbStage", &Row::numbStage)
                                  .Column("treasureClaim", &Row::treasureClaim);
    return table;
}

/*
 * Derives the JSON mapping of the row types from their database schemas, so a column has to be
 * declared only once. FieldsFromRow walks the columns of a row type and collects each name with
 * its member pointer. The macro wraps that in a FieldsOf specialisation, and the uses at the end
 * create one for each row type listed.
 */
#pragma once
// JSON field lists of the database row types, built from their row
// descriptors: the keys are the column names, in column order. Cloud-save
// records use them.
#include "data/AllyHeroesDBModel.h"
#include "data/BlackMarketDBModel.h"
#include "data/BonusPackDBModel.h"
#include "data/BossHunterDBModel.h"
#include "data/BossHunterDetailModel.h"
#include "data/CastleDBModel.h"
#include "data/CraftDBModel.h"
#include "data/Event1YearDBModel.h"
#include "data/EventDBModel.h"
#include "data/EventQuestDBModel.h"
#include "data/GamePropertyDB.h"
#include "data/GameStageDBModel.h"
#include "data/GameStatsDBModel.h"
#include "data/IAPStoreDBModel.h"
#include "data/ItemsDBModel.h"
#include "data/LootBoxDBModel.h"
#include "data/MainHeroesDBModel.h"
#include "data/PackSaleOffDBModel.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerQuestData.h"
#include "data/PlayerSaveLoginDBModel.h"
#include "data/SpecialOfferDBModel.h"
#include "data/ZoneDBModel.h"
#include "engine/JsonMapping.h"
#include "engine/sqlite/SqliteTable.h"

namespace engine::json {

template <class T>
FieldList<T> FieldsFromRow() {
    FieldList<T> fields;
    for (const auto& column : engine::SqliteSchemaOf<T>().columns()) {
        // The member is held in a variant, because columns differ in type. The generic lambda
        // receives the actual pointer-to-member, so Add is called with its exact type.
        std::visit([&](auto member) { fields.Add(column.name, member); }, column.member);
    }
    return fields;
}

}  // namespace engine::json

// Use it outside the quorvel namespaces, since it specialises a template of engine::json, and
// before any code that would instantiate FieldsOf for the same type. The inline keyword lets
// several source files include the header. The static list is built on the first call and then
// shared.
#define QUORVEL_ROW_JSON(T)                                                \
    template <>                                                            \
    inline const engine::json::FieldList<T>& engine::json::FieldsOf<T>() { \
        static const auto fields = engine::json::FieldsFromRow<T>();       \
        return fields;                                                     \
    }

// A new row type needs its header included above and a line here. Since column names serve as
// keys, renaming a column in a schema changes the JSON too.
QUORVEL_ROW_JSON(quorvel::data::AllyHeroesDBModel)
QUORVEL_ROW_JSON(quorvel::data::BlackMarketDBModel)
QUORVEL_ROW_JSON(quorvel::data::BonusPackDBModel)
QUORVEL_ROW_JSON(quorvel::data::BossHunterDBModel)
QUORVEL_ROW_JSON(quorvel::data::BossHunterDetailModel)
QUORVEL_ROW_JSON(quorvel::data::CastleDBModel)
QUORVEL_ROW_JSON(quorvel::data::CraftDBModel)
QUORVEL_ROW_JSON(quorvel::data::Event1YearDBModel)
QUORVEL_ROW_JSON(quorvel::data::EventDBModel)
QUORVEL_ROW_JSON(quorvel::data::EventQuestDBModel)
QUORVEL_ROW_JSON(quorvel::data::GamePropertyDB)
QUORVEL_ROW_JSON(quorvel::data::GameStageDBModel)
QUORVEL_ROW_JSON(quorvel::data::GameStatsDBModel)
QUORVEL_ROW_JSON(quorvel::data::IAPStoreDBModel)
QUORVEL_ROW_JSON(quorvel::data::ItemsDBModel)
QUORVEL_ROW_JSON(quorvel::data::LootBoxDBModel)
QUORVEL_ROW_JSON(quorvel::data::MainHeroesDBModel)
QUORVEL_ROW_JSON(quorvel::data::PackSaleOffDBModel)
QUORVEL_ROW_JSON(quorvel::data::PlayerDataModel)
QUORVEL_ROW_JSON(quorvel::data::PlayerQuestData)
QUORVEL_ROW_JSON(quorvel::data::PlayerSaveLoginDBModel)
QUORVEL_ROW_JSON(quorvel::data::SpecialOfferDBModel)
QUORVEL_ROW_JSON(quorvel::data::ZoneDBModel)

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
#include "data/JsonMapping.h"
#include "engine/sqlite/SqliteTable.h"

namespace quorvel::json {

template <class T>
FieldList<T> FieldsFromRow() {
    FieldList<T> fields;
    for (const auto& column : engine::SqliteSchemaOf<T>().columns()) {
        std::visit([&](auto member) { fields.Add(column.name, member); }, column.member);
    }
    return fields;
}

}  // namespace quorvel::json

#define QUORVEL_ROW_JSON(T)                                                        \
    template <>                                                                    \
    inline const quorvel::json::FieldList<T>& quorvel::json::FieldsOf<T>() {        \
        static const auto fields = quorvel::json::FieldsFromRow<T>();              \
        return fields;                                                             \
    }

QUORVEL_ROW_JSON(AllyHeroesDBModel)
QUORVEL_ROW_JSON(quorvel::model::BlackMarketDBModel)
QUORVEL_ROW_JSON(quorvel::model::BonusPackDBModel)
QUORVEL_ROW_JSON(quorvel::model::BossHunterDBModel)
QUORVEL_ROW_JSON(quorvel::model::BossHunterDetailModel)
QUORVEL_ROW_JSON(CastleDBModel)
QUORVEL_ROW_JSON(CraftDBModel)
QUORVEL_ROW_JSON(Event1YearDBModel)
QUORVEL_ROW_JSON(quorvel::model::EventDBModel)
QUORVEL_ROW_JSON(EventQuestDBModel)
QUORVEL_ROW_JSON(GamePropertyDB)
QUORVEL_ROW_JSON(GameStageDBModel)
QUORVEL_ROW_JSON(GameStatsDBModel)
QUORVEL_ROW_JSON(IAPStoreDBModel)
QUORVEL_ROW_JSON(ItemsDBModel)
QUORVEL_ROW_JSON(quorvel::model::LootBoxDBModel)
QUORVEL_ROW_JSON(MainHeroesDBModel)
QUORVEL_ROW_JSON(PackSaleOffDBModel)
QUORVEL_ROW_JSON(PlayerDataModel)
QUORVEL_ROW_JSON(PlayerQuestData)
QUORVEL_ROW_JSON(PlayerSaveLoginDBModel)
QUORVEL_ROW_JSON(quorvel::model::SpecialOfferDBModel)
QUORVEL_ROW_JSON(ZoneDBModel)

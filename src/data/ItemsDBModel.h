#pragma once
// An owned stack of one item kind. `_itemModel` links the stack to its item
// model in the in-memory inventory; it is not stored.
#include <memory>
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class ItemModel;

class ItemsDBModel {
public:
    int counterID{};
    int id{};
    int level{};
    int numb{};
    int equip{};

    std::shared_ptr<ItemModel> _itemModel;
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::ItemsDBModel>& engine::SqliteSchemaOf<quorvel::data::ItemsDBModel>() {
    using Row = quorvel::data::ItemsDBModel;
    static const auto table = engine::SqliteTable<Row>("ItemsDBModel")
                                  .Column("counterID", &Row::counterID, engine::kPrimaryKey | engine::kUnique)
                                  .Column("id", &Row::id)
                                  .Column("level", &Row::level)
                                  .Column("numb", &Row::numb)
                                  .Column("equip", &Row::equip);
    return table;
}

#pragma once
// The stat list of an item's detail: a headline stat for its kind, then
// every other stat above 0 in a fixed order, each with its growth per level.
// ItemLineUI is one line; GameItemTypeUI a rarity frame.
#include <memory>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class ItemLineUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblName, lblIndex, lblLvUp;

    // The value in the money format; a growth above 0 shows as "▲" and the
    // growth in "0.##" on its badge (the label's parent), else the badge hides.
    void SetItemLineData(const std::string& name, float index, float lvUp);
};

class GameItemTypeUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgCenter, imgBoder;
    void SetItemType(data::GameItemsType gameItemType);
};

class GameItemDetail : public engine::Component {
public:
    std::vector<engine::Ref<ItemLineUI>> listItemLineUI;
    std::shared_ptr<data::ItemModel> curItem;

    // One stat: its text key, the value at the item's level and its growth.
    struct Stat {
        std::string key;
        float value = 0, growth = 0;
    };
    // The fifteen stats in their order.
    static std::vector<Stat> Stats(const data::ItemModel& item);
    // The headline stat's key by kind ("" for a kind without one).
    static std::string Headline(const data::ItemModel& item);

    void SetItemDetail(std::shared_ptr<data::ItemModel> item, const data::ItemModel* compare);
};

}  // namespace quorvel::home

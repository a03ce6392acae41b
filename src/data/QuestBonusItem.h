#pragma once
// One reward of a quest step: what is granted (`items`) and how much (`numb`).
#include <memory>

#include "data/BonusItems.h"
#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class QuestBonusItem {
public:
    int numb{};
    BonusItems items;
    GameItemsType itemRate{GameItemsType::Common};

    // Copies `numb` and `itemRate`, and the reward through BonusItems::CopyDataFromOther.
    void CopyFromOther(const QuestBonusItem& other) {
        numb = other.numb;
        itemRate = other.itemRate;
        items.CopyDataFromOther(other.items);
    }
};

}  // namespace quorvel::data

QUORVEL_JSON_FIELDS(quorvel::data::QuestBonusItem, QJF(numb) QJF(items) QJF(itemRate))

/*
 * Holds one quest chain as plain data with its JSON mapping, and works out the next free Id for a
 * step added to it. The sequence type has a name table of its own below.
 */
#pragma once
// One quest chain: its steps in order, and the targets its steps name.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/QuestType.h"
#include "data/QuestTypeModel.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class QuestModel {
public:
    // Each of these enums numbers its members from 0, so 0 is Heroes here and Coin in the next
    // one. A bare number has a meaning only together with its enum.
    enum class GatherQuestTarget { Heroes = 0, Allies = 1, Stars = 2 };
    enum class UsingQuestTarget { Coin = 0, Gem = 1 };
    enum class DevEvolveQuestTarget { Heroes = 0, Allies = 1 };
    enum class UpgradeQuestTarget { Heroes = 0, Allies = 1, Items = 2, Castle = 3, Skill = 4 };
    enum class ShopQuestTarget { Something = 0, Coin = 1, Gem = 2 };
    enum class ShopQuestAction { Buy = 0, Sell = 1 };

    int id{};
    std::string name;
    std::string description;
    QuestSequenceType SequenceType{QuestSequenceType::Complete};
    std::vector<QuestTypeModel> listQuestType;

    // 1 without steps, else the largest step Id + 1.
    int GetUniqueQuestTypeID() const {
        if (listQuestType.empty()) return 1;
        // Starting at the smallest int lets negative Ids count: -5 and -3 give -2.
        int top = std::numeric_limits<int>::min();
        for (const auto& step : listQuestType) {
            top = std::max(top, step.Id);
        }
        // Gaps are not reused: Ids 1, 2 and 7 give 8.
        return top == std::numeric_limits<int>::min() ? 1 : top + 1;
    }
};

}  // namespace quorvel::data

QUORVEL_ENUM_NAMES(quorvel::data::QuestSequenceType, {"Complete", quorvel::data::QuestSequenceType::Complete},
                   {"Daily", quorvel::data::QuestSequenceType::Daily})

QUORVEL_JSON_FIELDS(quorvel::data::QuestModel, QJF(id) QJF(name) QJF(description) QJF(SequenceType) QJF(listQuestType))

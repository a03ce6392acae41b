/*
 * Holds a step as plain data with no behaviour of its own. The two macro tables at the end pair
 * the action kinds with their text names and list the six fields for the JSON mapping, so a new
 * field or kind needs an entry there too.
 */
#pragma once
// One step of a quest chain: the action counted, its target, the amounts
// required and the rewards granted together on a claim.
#include <memory>
#include <vector>

#include "data/GameEnums.h"
#include "data/JsonMapping.h"
#include "quests/QuestBonusItem.h"
#include "quests/QuestType.h"

namespace quorvel::model {

class QuestTypeModel {
public:
    int Id{};
    QuestType questType{QuestType::Kill};
    int RequestValue1{};
    int RequestValue2{};
    int TargetID{};
    // Shared pointers, so copies of a step point at the same reward objects, and a change made
    // through one copy shows in the others.
    std::vector<std::shared_ptr<QuestBonusItem>> RewardItems;
};

}  // namespace quorvel::model

QUORVEL_ENUM_NAMES(quorvel::model::QuestType, {"Kill", quorvel::model::QuestType::Kill},
                   {"CompleteStage", quorvel::model::QuestType::CompleteStage},
                   {"Gather", quorvel::model::QuestType::Gather}, {"Using", quorvel::model::QuestType::Using},
                   {"Developement", quorvel::model::QuestType::Developement},
                   {"Upgrade", quorvel::model::QuestType::Upgrade}, {"Evovle", quorvel::model::QuestType::Evovle},
                   {"Chest", quorvel::model::QuestType::Chest}, {"Shop", quorvel::model::QuestType::Shop},
                   {"CompleteAllDaily", quorvel::model::QuestType::CompleteAllDaily},
                   {"LuckySpin", quorvel::model::QuestType::LuckySpin})

QUORVEL_JSON_FIELDS(quorvel::model::QuestTypeModel,
                    QJF(Id) QJF(questType) QJF(RequestValue1) QJF(RequestValue2) QJF(TargetID) QJF(RewardItems))

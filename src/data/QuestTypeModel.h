/*
 * Holds one quest step as plain data with its JSON mapping. A step left at its defaults is of the
 * Kill kind, with zero amounts and no rewards.
 */
#pragma once
// One step of a quest chain: the action counted, its target, the amounts
// required and the rewards granted together on a claim.
#include <memory>
#include <vector>

#include "data/GameEnums.h"
#include "data/QuestBonusItem.h"
#include "data/QuestType.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class QuestTypeModel {
public:
    // QuestModel::GetUniqueQuestTypeID takes the largest of these in a chain to choose the next
    // one.
    int Id{};
    QuestType questType{QuestType::Kill};
    int RequestValue1{};
    int RequestValue2{};
    int TargetID{};
    std::vector<QuestBonusItem> RewardItems;
};

}  // namespace quorvel::data

// Repeats the names in kQuestTypeNames, spelling included. Nothing ties the two lists together, so
// a kind that is added or renamed has to be changed in both.
QUORVEL_ENUM_NAMES(quorvel::data::QuestType, {"Kill", quorvel::data::QuestType::Kill},
                   {"CompleteStage", quorvel::data::QuestType::CompleteStage},
                   {"Gather", quorvel::data::QuestType::Gather}, {"Using", quorvel::data::QuestType::Using},
                   {"Developement", quorvel::data::QuestType::Developement},
                   {"Upgrade", quorvel::data::QuestType::Upgrade}, {"Evovle", quorvel::data::QuestType::Evovle},
                   {"Chest", quorvel::data::QuestType::Chest}, {"Shop", quorvel::data::QuestType::Shop},
                   {"CompleteAllDaily", quorvel::data::QuestType::CompleteAllDaily},
                   {"LuckySpin", quorvel::data::QuestType::LuckySpin})

QUORVEL_JSON_FIELDS(quorvel::data::QuestTypeModel,
                    QJF(Id) QJF(questType) QJF(RequestValue1) QJF(RequestValue2) QJF(TargetID) QJF(RewardItems))

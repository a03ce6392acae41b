#pragma once
// The root object of a quest asset (story quests or daily quests): the quest
// chains in display order. Loaded once and shared, never copied.
#include <memory>
#include <vector>

#include "data/JsonMapping.h"
#include "quests/QuestModel.h"

namespace quorvel::model {

class ListQuestModel {
public:
    int Version{};
    std::vector<std::shared_ptr<QuestModel>> listQuestModel;
};

}  // namespace quorvel::model

QUORVEL_JSON_FIELDS(quorvel::model::ListQuestModel, QJF(Version) QJF(listQuestModel))

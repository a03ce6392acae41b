#pragma once
// The root object of a quest asset (story quests or daily quests): the quest
// chains in display order. Loaded once.
#include <memory>
#include <vector>

#include "data/QuestModel.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class ListQuestModel {
public:
    int Version{};
    std::vector<QuestModel> listQuestModel;
};

}  // namespace quorvel::data

QUORVEL_JSON_FIELDS(quorvel::data::ListQuestModel, QJF(Version) QJF(listQuestModel))

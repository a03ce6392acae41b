#include "quests/QuestsScenes.h"

#include "quests/QuestPanel.h"

namespace quorvel::quests {

void RegisterQuestsTemplates() { RegisterQuestPanelTemplates(); }

}  // namespace quorvel::quests

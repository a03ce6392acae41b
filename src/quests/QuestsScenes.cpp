#include "quests/QuestsScenes.h"

#include "quests/BonusStarUI.h"
#include "quests/LoginCalendars.h"
#include "quests/QuestPanel.h"

namespace quorvel::quests {

void RegisterQuestsTemplates() {
    RegisterQuestPanelTemplates();
    RegisterStarBonusTemplates();
    RegisterCalendarTemplates();
}

}  // namespace quorvel::quests

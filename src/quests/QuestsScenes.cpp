#include "quests/QuestsScenes.h"

#include "quests/BonusStarUI.h"
#include "quests/LoginCalendars.h"
#include "quests/OfflineCoins.h"
#include "quests/QuestPanel.h"

namespace quorvel::quests {

void RegisterQuestsTemplates() {
    RegisterQuestPanelTemplates();
    RegisterStarBonusTemplates();
    RegisterCalendarTemplates();
    RegisterOfflineCoinTemplates();
}

}  // namespace quorvel::quests

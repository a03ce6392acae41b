/*
 * Gathers the template registration of the quest, calendar, offline-coin, event and battle-pass
 * screens into one call, so that a caller needs no knowledge of the single screens.
 */
#include "quests/QuestsScenes.h"

#include "quests/BattlePass.h"
#include "quests/BonusStarUI.h"
#include "quests/DailyEventScreen.h"
#include "quests/EventHome.h"
#include "quests/EventQuests.h"
#include "quests/LoginCalendars.h"
#include "quests/OfflineCoins.h"
#include "quests/QuestPanel.h"

namespace quorvel::quests {

void RegisterQuestsTemplates() {
    RegisterQuestPanelTemplates();
    RegisterStarBonusTemplates();
    RegisterCalendarTemplates();
    RegisterOfflineCoinTemplates();
    RegisterDailyEventTemplates();
    RegisterEventQuestTemplates();
    RegisterBattlePassTemplates();
    RegisterEventHomeTemplates();
}

}  // namespace quorvel::quests

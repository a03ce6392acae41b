#pragma once
// The quest room's screens: their templates (registered before the popup
// host is made, so the host's stand-ins give way to them) and the names the
// home hub instantiates them by.
namespace quorvel::quests {

namespace templates {
// Made once by the home scene, hidden until its quest button shows it.
inline constexpr const char* kQuestPanel = "QuestPanel";
// The star-milestone widget of the hub's fight tab (it fills a place of 150 x 172).
inline constexpr const char* kStarBonusWidget = "HomeStarBonus";
// The offline-coin button of the fight tab (it fills a place of 300 x 120).
inline constexpr const char* kOfflineCoins = "HomeOfflineCoins";
// The daily-event button (150 x 172; the hub binds its tap), the season
// panel (680 x 230) and the lanterns' spawner (the whole page).
inline constexpr const char* kEventButton = "HomeEventButton";
inline constexpr const char* kSeasonPanel = "HomeSeasonPanel";
inline constexpr const char* kEventCollect = "HomeEventCollect";
}  // namespace templates

// Registers every template of the quest, event and calendar screens.
void RegisterQuestsTemplates();

}  // namespace quorvel::quests

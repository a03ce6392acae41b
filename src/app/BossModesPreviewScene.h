#pragma once
// Scenes that show the boss modes' screens on a throwaway save with progress
// that opens every hunter (zone 5, four allies, a record on the mother thorn),
// for screenshots and a look in the window: "BossLobby", "BossSkills",
// "BossDailyLimit", "BossFight" (the mother thorn), "BossFightGolem",
// "BossFightTombKeeper", "BossFightOrc", "BossVictory", "BossDefeat",
// "BossPvpDraft" (the search, then a draft against the computer) and
// "BossPvpResult".
namespace quorvel::app {

void RegisterBossModesPreviewScenes();

}  // namespace quorvel::app

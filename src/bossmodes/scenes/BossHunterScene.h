#pragma once
// "BossHunterScene": the fight of the boss-hunter and boss PvP modes. The
// battle's stage (battlefield, castle, heroes, HUD, popup host) without the
// campaign spawner, driven by the endless wave driver, with the boss panel and
// its anger bar, the boss's intro panel, the opponent's damage in a PvP match
// and the boss modes' own end popups.

namespace quorvel::bossmodes {

inline constexpr const char* kBossHunterSceneName = "BossHunterScene";
inline constexpr const char* kPopupWinBossHunter = "PopupWinBossHunter";
inline constexpr const char* kPopupLoseBoss = "PopupLoseBoss";
inline constexpr const char* kPopupBossPvpResult = "PopupBossPVPResult";

// Registers the scene, the hunter bosses and the end popups; once per program.
void RegisterBossHunterScene();

}  // namespace quorvel::bossmodes

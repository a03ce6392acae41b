#pragma once
// The boss modes' scenes and templates: the lobby "BossScene", the fight
// "BossHunterScene" with its hunter bosses and end popups, and the boss PvP
// selection popup. Once per program, from the app's registration block.

namespace quorvel::bossmodes {

void RegisterBossModesScenes();

}  // namespace quorvel::bossmodes

#pragma once
// "BossScene": the lobby of the boss-hunter mode (BossSceneControl).

namespace quorvel::bossmodes {

inline constexpr const char* kBossSceneName = "BossScene";

void RegisterBossScene();

}  // namespace quorvel::bossmodes

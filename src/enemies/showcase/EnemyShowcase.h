#pragma once
// Developer scenes of the enemies on a small field of their own: a crowded
// wave of mixed kinds ("EnemyWave") and each campaign boss in the middle of
// a skill ("BossGolem", "BossThorn", "BossTombKeeper", "BossOrc",
// "BossGnoll"). Reached with `quorvel --scene NAME`.

namespace quorvel::enemies {

void RegisterEnemyShowcaseScenes();

}  // namespace quorvel::enemies

#pragma once
// The campaign battle scene "GamePlayScene": the zone's battlefield, the
// castle wall with its hero slots, shield and lava, the spawn grid, the HUD
// and the popup host.
#include <string>

namespace engine {
class Scene;
}  // namespace engine

namespace quorvel::battle {

inline constexpr const char* kGamePlaySceneName = "GamePlayScene";

// The battlefield picture of a zone look (1 to 10).
std::string BattlefieldFile(int zoneLook);
// Builds the battle's objects into `scene` (the scripted first battle builds
// on it too).
void BuildGamePlayScene(engine::Scene& scene);
// Registers the scene and the battle's templates; once per program.
void RegisterGamePlayScene();

}  // namespace quorvel::battle

#pragma once
// The campaign battle scene "GamePlayScene": the zone's battlefield, the
// castle wall with its hero slots, shield and lava, the spawn grid, the HUD
// and the popup host.
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::battle {

class CastleIngameController;
class GamePlayController;
class GamePopupInGameController;

inline constexpr const char* kGamePlaySceneName = "GamePlayScene";

// What a battle scene is made of, for scenes that build on it.
struct BattleStage {
    engine::GameObject* root = nullptr;
    engine::GameObject* field = nullptr;
    engine::GameObject* castleObj = nullptr;
    CastleIngameController* castle = nullptr;
    GamePlayController* play = nullptr;
    // The HUD canvas and its top bar with the level and wave labels.
    engine::GameObject* hud = nullptr;
    engine::GameObject* topBar = nullptr;
    engine::ui::Text* lblLevelName = nullptr;
    engine::ui::Text* lblWaveNumb = nullptr;
    GamePopupInGameController* host = nullptr;
    // The campaign spawner's object (null without one).
    engine::GameObject* spawnerObj = nullptr;
};

// Builds a battle into the scene being loaded: camera, battlefield, castle
// with its hero slots, shield and lava, the HUD and the popup host; with
// `campaign` also the campaign spawner with its grid, the supply bird, the
// coins, the wave banners and the wave progress bar. Without it the castle
// switches on whatever object its `enemyWaveManager` names.
BattleStage BuildBattleStage(bool campaign);

// The battlefield picture of a zone look (1 to 10).
std::string BattlefieldFile(int zoneLook);
// Builds the battle's objects into `scene` (the scripted first battle builds
// on it too).
void BuildGamePlayScene(engine::Scene& scene);
// Registers the scene and the battle's templates; once per program.
void RegisterGamePlayScene();

}  // namespace quorvel::battle

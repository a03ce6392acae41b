/*
 * Both exits restore a changed time scale before they ask BattleServices for the scene, so a
 * paused or sped-up battle doesn't carry its speed along.
 */
#include "battle/SceneChange.h"

#include "battle/BattleServices.h"
#include "engine/Time.h"

namespace quorvel::battle {

void GoToScene(const std::string& sceneName) {
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    BattleServices::Get().changeScene(sceneName);
}

void GoToSceneFast(const std::string& sceneName) {
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    BattleServices::Get().changeSceneFast(sceneName);
}

}  // namespace quorvel::battle

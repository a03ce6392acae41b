#include "battle/SceneChange.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace quorvel::battle {

void GoToScene(const std::string& sceneName) {
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    if (sceneChanger) {
        sceneChanger(sceneName);
        return;
    }
    if (!engine::SceneManager::Exists(sceneName)) {
        engine::Log::Warning("Scene '" + sceneName + "' is not part of this build; staying");
        return;
    }
    engine::SceneManager::LoadScene(sceneName);
}

void GoToSceneFast(const std::string& sceneName) {
    if (!fastSceneChanger) {
        GoToScene(sceneName);
        return;
    }
    if (engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    fastSceneChanger(sceneName);
}

}  // namespace quorvel::battle

#pragma once
// The one way the battle leaves for another scene: the time scale back to
// exactly 1, then the scene change.
#include <functional>
#include <string>

namespace quorvel::battle {

// Who performs the change; empty: the engine's scene manager directly.
inline std::function<void(const std::string&)> sceneChanger;
// Who performs a change without the cover; empty: the covered one above.
inline std::function<void(const std::string&)> fastSceneChanger;

void GoToScene(const std::string& sceneName);
// The same without the loading cover (the next stage of a zone run).
void GoToSceneFast(const std::string& sceneName);

}  // namespace quorvel::battle

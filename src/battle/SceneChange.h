#pragma once
// The one way the battle leaves for another scene: the time scale back to
// exactly 1, then the popup host's scene change.
#include <string>

namespace quorvel::battle {

void GoToScene(const std::string& sceneName);
// The same without the loading cover (the next stage of a zone run).
void GoToSceneFast(const std::string& sceneName);

}  // namespace quorvel::battle

#pragma once
// `--scene NAME` for the scenes that read the save and the static data: the
// launch's loads run first (and the device login, as the start button does),
// then the scene opens through the popup host's covered change.
#include <string>

namespace quorvel::app {

inline constexpr const char* kSceneLaunchName = "SceneLaunch";

// The hub, the battle and the cloud-save choice need the launch's loads.
bool SceneNeedsLaunch(const std::string& scene);

// Registers the launcher scene that opens `scene` once the loads are done.
// The battle plays the player's next stage on Easy.
void RegisterSceneLaunch(const std::string& scene);

}  // namespace quorvel::app

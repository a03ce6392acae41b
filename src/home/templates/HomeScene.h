#pragma once
// The home hub's scene "Home_scene_2" and the home templates (the settings
// and profile popups): registered once at start-up, before the popup host is
// made, so the host's profile popup is the home one.
namespace quorvel::home {

void RegisterHomeScene();

}  // namespace quorvel::home

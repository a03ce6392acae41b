#pragma once
// Plain scenes in the game's skin that stand where a screen of the game is
// still to come ("Home_scene_2" in runs without the home room's scene): a
// titled panel saying what the scene is, and the player's coins and gems. The screen that replaces one registers its own builder
// under the same name first.
#include <string>

namespace quorvel::screens {

class PlaceholderScene {
public:
    // Registers `scene` unless a builder of that name exists already.
    static void Register(const std::string& scene, const std::string& titleKey, const std::string& noteKey);
    static void RegisterAll();
};

}  // namespace quorvel::screens

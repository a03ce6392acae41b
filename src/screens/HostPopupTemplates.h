#pragma once
// The built-in looks of the popup host's popups and of the scene-change
// cover, registered as templates: the alert, the no-coin and no-gem alerts,
// the ad notice, the confirm and quit popups, and a plain stand-in frame for
// every popup whose screen registers its own template later.
#include <string>

namespace engine {
class GameObject;
}

namespace quorvel::screens {

class HostPopupTemplates {
public:
    // Registers each template whose name is not registered yet.
    static void Register();
    // The stand-in: a frame titled `title` with a close button.
    static void BuildStandIn(engine::GameObject& root, const std::string& title);
};

}  // namespace quorvel::screens

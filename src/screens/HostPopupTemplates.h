#pragma once
// The built-in looks of the popup host's popups and of the scene-change
// cover, registered as templates: the alert, the no-coin and no-gem alerts,
// the ad notice, the confirm and quit popups, and a plain stand-in frame for
// every popup whose screen registers its own template later.
#include <string>

#include "shell/ScreenKit.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::shell {
class PopupController;
}  // namespace quorvel::shell

namespace quorvel::screens {

class HostPopupTemplates {
public:
    // Registers each template whose name is not registered yet.
    static void Register();
    // The stand-in: a frame titled `title` with a close button.
    static void BuildStandIn(engine::GameObject& root, const std::string& title);
    // Gives a popup frame its popup controller (animating the panel) and
    // wires the frame's close button to it.
    static shell::PopupController* AnimateFrame(const shell::ScreenKit::PopupFrameParts& frame);
};

}  // namespace quorvel::screens

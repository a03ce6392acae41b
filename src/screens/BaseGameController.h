#pragma once
// The base of every scene controller: one start hook that each scene fills
// with its own start-up, the way out to another scene, and the buttons that
// open three shared popups of the popup host.
#include <string>

#include "engine/Component.h"

namespace quorvel::screens {

class BaseGameController : public engine::Component {
public:
    // Leaves for `sceneName` behind the cover, with the time scale set back
    // to exactly 1 first (a battle may have left it slowed or doubled).
    void GotoScene(const std::string& sceneName);
    void ShowPopupMoney();
    void ShowLeaderBoard();
    void ShowPackAllies();

protected:
    // Runs once when the scene starts the controller, after every object of
    // the scene exists. Empty here.
    virtual void OnSceneStart() {}
    void Start() final { OnSceneStart(); }
};

}  // namespace quorvel::screens

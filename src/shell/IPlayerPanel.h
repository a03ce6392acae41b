#pragma once
// The home currency bar as the shell sees it: it publishes itself while the
// home scene is loaded, and the shell asks it to show the profile again after
// changing it (a stamina tick, say).
#include "engine/SceneInstance.h"

namespace quorvel::shell {

class IPlayerPanel {
public:
    virtual ~IPlayerPanel() = default;
    // Rewrites the bar's labels from the player's profile.
    virtual void UpdatePlayerData() = 0;

    static IPlayerPanel* GetInstance() { return engine::SceneInstance<IPlayerPanel>::Get(); }
};

}  // namespace quorvel::shell

#pragma once
// What the shell's popups need of the home popup hub: the hub publishes
// itself (engine::SceneInstance) while the home scene is loaded.
// Callers check that one is registered.
#include "engine/SceneInstance.h"

namespace quorvel::shell {

class IGamePopupHub {
public:
    virtual ~IGamePopupHub() = default;
    // Closes the hub's current popup when one is open; false when none is.
    virtual bool CloseCurrentPopup() = 0;
    // Switches the hub's black filter off when it is on.
    virtual void HideBlackFilter() = 0;

    // The hub of the loaded home scene, or null.
    static IGamePopupHub* GetInstance() { return engine::SceneInstance<IGamePopupHub>::Get(); }
};

}  // namespace quorvel::shell

#pragma once
// The back key (Escape in the window): closes the first open host popup
// through its animator (the host's sibling order); in battle it does nothing
// more; elsewhere, when the home popup hub has nothing open, it asks whether
// to quit. Persistent from its first use.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"

namespace quorvel::screens {

class GameUIManager : public engine::Component {
public:
    // True in the battle scene: the battle sets it, the home scene clears it.
    bool inGamePlay = false;

    static GameUIManager* GetInstance();

    // What one back press does (the frame's check calls it).
    void OnBackKey();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace quorvel::screens

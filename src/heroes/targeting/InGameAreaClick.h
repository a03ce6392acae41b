#pragma once
// The battlefield touch area: reports whether the player holds the
// battlefield, which drives hold-to-shoot. The battle reaches it through a
// weak handle: with no area (heroes shown outside a battle) nothing is held.
#include "engine/Component.h"
#include "engine/SceneInstance.h"
#include "heroes/DataNames.h"

namespace quorvel::heroes {

class InGameAreaClick : public engine::Component {
public:
    bool isHoldDown = false;
    // Follow the pointer itself: a press outside the UI holds, a release lets go.
    bool followPointer = true;

    static InGameAreaClick* GetInstance() { return engine::SceneInstance<InGameAreaClick>::Get(); }

    void OnHoldDownTouch() { isHoldDown = true; }
    void OnReleaseTouch() { isHoldDown = false; }

protected:
    void Awake() override { engine::SceneInstance<InGameAreaClick>::Publish(this, *this); }
    void Update() override;
    void OnDisable() override { isHoldDown = false; }

private:
};

}  // namespace quorvel::heroes

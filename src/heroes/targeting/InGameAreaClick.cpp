/*
 * While followPointer is on, Update turns pointer button 0 into isHoldDown, and a battlefield
 * press released within the same frame stays held until the next update.
 */
#include "heroes/targeting/InGameAreaClick.h"

#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

namespace quorvel::heroes {

void InGameAreaClick::Update() {
    if (!followPointer) return;
    auto& input = engine::Input::Current();
    if (input.GetMouseButtonDown(0) && !engine::ui::EventSystem::Current().IsPointerOverUI()) OnHoldDownTouch();
    if (input.GetMouseButtonUp(0) || !input.GetMouseButton(0)) {
        if (!input.GetMouseButtonDown(0)) OnReleaseTouch();
    }
}

}  // namespace quorvel::heroes

#pragma once
// A draggable handle of the curve editor: it stands on one point of the
// control polygon and moves that point while it is dragged.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"

namespace quorvel::shell {

class MapLineHandle : public engine::Component, public engine::ui::IBeginDragHandler, public engine::ui::IDragHandler {
public:
    int objectNumber = 0;                // the point's index in the control polygon
    engine::Ref<MapLineHandle> control;  // an anchor's control handle (null on a control)
    bool anchor() const { return objectNumber % 2 == 0; }

    void OnBeginDrag(const engine::ui::PointerEventData& data) override;
    void OnDrag(const engine::ui::PointerEventData& data) override;
};

}  // namespace quorvel::shell

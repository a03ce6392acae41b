#pragma once
// Drag events of one UI element as signals (a hero cell dragged onto a slot).
#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class DragListener : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Signal<const PointerEventData&> onBeginDrag;
    Signal<const PointerEventData&> onDrag;
    Signal<const PointerEventData&> onEndDrag;

    void OnBeginDrag(const PointerEventData& d) override { onBeginDrag.Emit(d); }
    void OnDrag(const PointerEventData& d) override { onDrag.Emit(d); }
    void OnEndDrag(const PointerEventData& d) override { onEndDrag.Emit(d); }
};

}  // namespace engine::ui

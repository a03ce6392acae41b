#pragma once
// Pointer events of one UI element as signals, for code that only listens
// (a full-screen battlefield catcher, a drag on a slot). The element needs a
// raycast target (an Image, even a clear one) on it or below it.
#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class PointerListener : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
public:
    Signal<const PointerEventData&> onPointerDown;
    Signal<const PointerEventData&> onPointerUp;
    Signal<const PointerEventData&> onPointerClick;

    void OnPointerDown(const PointerEventData& d) override { onPointerDown.Emit(d); }
    void OnPointerUp(const PointerEventData& d) override { onPointerUp.Emit(d); }
    void OnPointerClick(const PointerEventData& d) override { onPointerClick.Emit(d); }
};

}  // namespace engine::ui

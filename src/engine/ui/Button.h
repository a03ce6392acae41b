#pragma once
// A button: `onClick` fires when a press on it is released while still over
// it (and was not turned into a drag), while it is interactable.
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Signal<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
    // Clicks from code (tests, tutorials): fires when interactable.
    void Press();
};

}  // namespace engine::ui

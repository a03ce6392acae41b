#pragma once
// A button: `onClick` fires when a press on it is released while still over
// it (and was not turned into a drag), while it is interactable. A tap on a
// button that is not interactable fires `onClickDisabled` instead, so that a
// locked control can say why it is locked.
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    Signal<> onClick;
    Signal<> onClickDisabled;

    void OnPointerClick(const PointerEventData& data) override;
    // Clicks from code (tests, tutorials): fires when interactable.
    void Press();
};

}  // namespace engine::ui

/*
 * Sends a click to onClick or onClickDisabled; Press checks the state itself, so calls from code
 * obey it too.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && !IsInteractable()) {
        onClickDisabled.Emit();
        return;
    }
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Emit();
}

}  // namespace engine::ui

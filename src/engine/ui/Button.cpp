#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Emit();
}

}  // namespace engine::ui

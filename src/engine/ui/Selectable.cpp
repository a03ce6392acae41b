/*
 * Pointer handlers only record whether the pointer is down and inside; the visible state is worked
 * out from those flags and the interactable check whenever it is needed. ApplyTransition then
 * shows that state as tint, sprite and scale. LateUpdate repeats this, so a hover or a canvas
 * group change shows without an event of its own. The sprite and scale found before a change are
 * kept and put back when the state ends.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Selectable::Awake() {
    GetOrAddRect(gameObject());
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

// The order of the tests is the priority: disabled hides a press, and a press hides the highlight.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (isPressed()) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    // isPressed() needs both flags, so a press counts as being inside even when no enter event
    // came first.
    pointerInside_ = true;
    ApplyTransition(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    ApplyTransition(false);
}

void Selectable::OnPointerEnter(const PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { pointerInside_ = false; }

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    ApplyTransition(true);
}

void Selectable::LateUpdate() { ApplyTransition(false); }

void Selectable::ApplyTransition(bool instant) {
    const State state = currentState();
    Graphic* g = targetGraphic.get();
    if (g && colorTint) {
        Color want = colors.normal;
        switch (state) {
            case State::Normal: want = colors.normal; break;
            case State::Highlighted: want = colors.highlighted; break;
            case State::Pressed: want = colors.pressed; break;
            case State::Disabled: want = colors.disabled; break;
        }
        if (instant || first_ || colors.fadeDuration <= 0) {
            shownTint_ = want;
        } else {
            // Each frame covers a share of the remaining gap, so the fade slows towards its end:
            // 0.02 s of a 0.1 s fade moves 20% closer. A press skips this and shows at once.
            const float t = std::clamp(Time::unscaledDeltaTime() / colors.fadeDuration, 0.0f, 1.0f);
            shownTint_ = Color::Lerp(shownTint_, want, state == State::Pressed ? 1.0f : t);
        }
        g->transitionTint = shownTint_;
    }
    if (auto* img = dynamic_cast<Image*>(g)) {
        const std::string* swap = nullptr;
        if (state == State::Pressed && !pressedSprite.empty()) swap = &pressedSprite;
        if (state == State::Disabled && !disabledSprite.empty()) swap = &disabledSprite;
        if (swap) {
            // Saved only on the first swap; going straight from pressed to disabled would
            // otherwise store the pressed sprite as the normal one.
            if (!spriteSwapped_) normalSprite_ = img->sprite;
            spriteSwapped_ = true;
            img->sprite = *swap;
        } else if (spriteSwapped_) {
            img->sprite = normalSprite_;
            spriteSwapped_ = false;
        }
    }
    const bool squash = state == State::Pressed && pressedScale != 1;
    Vector3& scale = transform().localScale;
    if (squash && !squashed_) {
        unsquashedScale_ = scale;
        scale = unsquashedScale_ * pressedScale;
        // The squash is flat: depth keeps its scale.
        scale.z = unsquashedScale_.z;
        squashed_ = true;
    } else if (!squash && squashed_) {
        scale = unsquashedScale_;
        squashed_ = false;
    }
    first_ = false;
}

}  // namespace engine::ui

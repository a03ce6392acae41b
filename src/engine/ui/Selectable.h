#pragma once
// Base of the interactive widgets: the interactable flag (also off when a
// canvas group above is not interactable), the pressed state (pressed while
// the pointer is held on it and still over it), and the transition that shows
// the state on a target graphic: a colour tint, a sprite swap, and a squash
// of the object's scale while pressed.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{245, 245, 245, 255};
    Color pressed{200, 200, 200, 255};
    Color disabled{160, 160, 160, 200};
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    bool colorTint = true;  // tint the target graphic by state
    ColorBlock colors;
    std::string pressedSprite;   // when set (and the target is an Image): shown while pressed
    std::string disabledSprite;  // shown while not interactable
    float pressedScale = 1;      // < 1 squashes the object while pressed
    Ref<Graphic> targetGraphic;  // default: the Graphic on the same object

    bool IsInteractable() const;
    bool isPressed() const { return pointerDown_ && pointerInside_ && IsInteractable(); }
    State currentState() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool pointerDown_ = false;
    bool pointerInside_ = false;

private:
    void ApplyTransition(bool instant);
    Color shownTint_ = Color::White();
    std::string normalSprite_;
    bool spriteSwapped_ = false;
    bool squashed_ = false;
    Vector3 unsquashedScale_ = Vector3::One();
    bool first_ = true;
};

}  // namespace engine::ui

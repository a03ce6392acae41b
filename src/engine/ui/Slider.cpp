/*
 * The value is stored in its own units and turned into a 0..1 position for display, while pointer
 * positions take the opposite way. Both directions pass through the normalized form, which is
 * where a reversed slider is flipped. Value changes end in Set, which limits, rounds, redraws and
 * then notifies. The visuals are also refreshed in LateUpdate, so edits to the public range,
 * direction or rects show without a call.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine::ui {

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed range works: from 10 to 0, the value 7.5
    // gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // An unchanged value sends no signal, but the range may have changed since, so the rects are
    // still placed again.
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Emit(value_);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    auto setAxis = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* f = fillRect.get()) {
        // Only one end of the fill moves: at n = 0.25 it spans 0 to 0.25, or 0.75 to 1 when
        // reversed. The other axis stays fully stretched.
        Vector2 mn{0, 0}, mx{1, 1};
        if (reverse)
            setAxis(mn, 1 - n);
        else
            setAxis(mx, n);
        f->anchorMin = mn;
        f->anchorMax = mx;
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        const float at = reverse ? 1 - n : n;
        setAxis(mn, at);
        setAxis(mx, at);
        h->anchorMin = mn;
        h->anchorMax = mx;
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // Anchors are fractions of the parent, so the pointer is measured in the parent of the fill,
    // or else of the handle; the slider's own rectangle is the last resort.
    RectTransform* area = GetOrAddRect(gameObject());
    if (RectTransform* f = fillRect.get(); f && f->parentRect())
        area = f->parentRect();
    else if (RectTransform* h = handleRect.get(); h && h->parentRect())
        area = h->parentRect();
    const UiRect r = area->rect();
    const Vector2 local = area->ScreenToLocal(screen);
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float n =
        horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(const PointerEventData&) {}

void Slider::Start() { UpdateVisuals(); }

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

}  // namespace engine::ui

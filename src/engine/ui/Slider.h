#pragma once
// A value between `minValue` and `maxValue`, set by pressing or dragging
// along the slider. `fillRect` stretches from the start to the value and
// `handleRect` sits at the value (both are anchored inside their parents).
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Signal<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnInitializePotentialDrag(const PointerEventData& data) override;

    void UpdateVisuals();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
    float value_ = 0;
};

}  // namespace engine::ui

#pragma once
// An on/off switch: a click flips it (in a group that does not allow all off,
// clicking the one that is on keeps it on). `graphic` (the check mark) shows
// while on; `onValueChanged` fires on every change, both directions.
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine::ui

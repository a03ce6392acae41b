/*
 * Every state change runs through Set, which may refuse it, then stores the flag, updates the
 * graphic, tells the group if the toggle went on, and fires the event. The group answers by
 * switching its other toggles off through SetIsOn, so Set runs on them before the first call ends.
 * Enabling only refreshes the graphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(g);
    if (g) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() { ShowGraphic(); }

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
// Silences only this toggle; others that the group turns off still fire their events.
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    if (!on && g && !g->allowSwitchOff && isOn_) {
        // The group keeps one on unless another takes over.
        bool another = false;
        for (Toggle* t : g->toggles())
            if (t != this && t->isOn_) another = true;
        if (!another) return;
    }
    if (isOn_ == on) {
        ShowGraphic();
        return;
    }
    // Stored before the group is told: a toggle being switched off must find this one on, or it
    // would refuse.
    isOn_ = on;
    ShowGraphic();
    if (on && g) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Emit(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = graphic.get()) gr->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine::ui

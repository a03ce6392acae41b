/*
 * Keeps a list of toggles that join and leave through Toggle::SetGroup, and turns the rest off
 * when one reports itself on. Switching off goes back through each toggle's own Set, whose events
 * and group checks run inside these loops. The loops that change toggles therefore walk a copy.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    const std::vector<Toggle*> copy = toggles_;
    for (Toggle* t : copy)
        if (t != on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    // With false, the last toggle still on would refuse to go off, as no other is on to replace
    // it.
    allowSwitchOff = true;
    const std::vector<Toggle*> copy = toggles_;
    for (Toggle* t : copy) t->SetIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::OnDestroy() {
    const std::vector<Toggle*> copy = toggles_;
    for (Toggle* t : copy) t->SetGroup(nullptr);
    toggles_.clear();
}

}  // namespace engine::ui

#pragma once
// At most one toggle of the group is on; turning one on turns the others
// off. Unless `allowSwitchOff`, the one that is on cannot be turned off by a click.
#include <vector>

#include "engine/Component.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle off (with their change events).
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return toggles_; }

protected:
    void OnDestroy() override;

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace engine::ui

#pragma once
// Children side by side from the left, `spacing` apart. With
// `controlChildHeight` each child takes the group's inner height.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildHeight = false;
    // Spread any spare width evenly over the children.
    bool childForceExpandWidth = false;

    void Arrange() override;
    Vector2 PreferredSize() override;
};

}  // namespace engine::ui

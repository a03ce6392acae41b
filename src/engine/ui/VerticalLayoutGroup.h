#pragma once
// Children one under another from the top, `spacing` apart. With
// `controlChildWidth` each child takes the group's inner width.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = false;
    bool childForceExpandHeight = false;

    void Arrange() override;
    Vector2 PreferredSize() override;
};

}  // namespace engine::ui

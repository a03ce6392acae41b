#pragma once
// Per-child settings for layout groups: leave the child out, or give the
// size the group should use for it (a negative value: the child's own size).
#include "engine/Component.h"

namespace engine::ui {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace engine::ui

#pragma once
// The marker under the selected tab button: shown with a short pop.
#include "engine/Component.h"

namespace quorvel::home {

class TabbarCursor : public engine::Component {
public:
    static constexpr const char* ANIM_SHOW = "Show";
    void Show(bool show);
};

}  // namespace quorvel::home

#pragma once
// A clickable scene object: a press (mouse or first touch) on its collider
// runs the bound action.
#include <functional>

#include "engine/Component.h"

namespace quorvel::shell {

class UIClickEvent : public engine::Component {
public:
    std::function<void()> _action;

protected:
    void Update() override;
};

}  // namespace quorvel::shell

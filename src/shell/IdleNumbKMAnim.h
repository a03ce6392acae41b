#pragma once
// A reward number or icon that flies to its counter, sparks there, and goes.
#include <string>
#include "engine/Component.h"
#include "engine/GameObject.h"

#include "engine/Object.h"

namespace quorvel::shell {

class IdleNumbKMAnim : public engine::Component {
public:
    engine::Ref<engine::GameObject> desObj;
    // The arrival effect's template name (optional).
    std::string anim_fx;

    static constexpr float kFlySeconds = 0.3f;

    void GoToDesObj();
};

}  // namespace quorvel::shell

#pragma once
// A drag marker: while the finger is held it follows the finger's world point
// and reports it; on the frame the finger lets go it hides and reports where.
// Listeners that are not set are skipped.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "heroes/DataNames.h"

namespace quorvel::heroes {

class MoveHeroUI : public engine::Component {
public:
    std::function<void(engine::Vector2 pos)> onMoveHeroDelegate;
    std::function<void(engine::Vector2 pos)> endMoveHeroDelegate;

protected:
    void Update() override;
};

}  // namespace quorvel::heroes

#pragma once
// The swipe tester: classifies a drag and logs it.
#include "engine/Math.h"

namespace quorvel::shell {

class SwipeDirection {
public:
    enum class DraggedDirection { Up = 0, Down = 1, Right = 2, Left = 3 };
    // Screen positions with y up; logs the press, end, normal and direction.
    static DraggedDirection OnEndDrag(engine::Vector2 press, engine::Vector2 end);
};

}  // namespace quorvel::shell

#pragma once
#include "engine/GameObject.h"

namespace quorvel::shell {

struct TransformExtensions {
    // Destroys every direct child of `parent` (at the end of the frame, as
    // every destroy does). An object without children is left alone.
    static void ClearChilds(engine::GameObject* parent);
};

}  // namespace quorvel::shell

#pragma once
#include "engine/GameObject.h"

namespace Quorvel::Base::Extensions {

struct TransformExtensions {
    // Destroys every direct child of `parent` (at the end of the frame, as
    // every destroy does). An object without children is left alone.
    static void ClearChilds(engine::GameObject* parent);
};

}  // namespace Quorvel::Base::Extensions

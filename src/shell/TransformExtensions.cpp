#include "shell/TransformExtensions.h"

namespace Quorvel::Base::Extensions {

void TransformExtensions::ClearChilds(engine::GameObject* parent) {
    if (!parent) return;
    for (auto& child : parent->children()) engine::Destroy(child.get());
}

}  // namespace Quorvel::Base::Extensions

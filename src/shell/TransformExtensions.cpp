/*
 * Marks each direct child for destruction; a null parent is ignored.
 */
#include "shell/TransformExtensions.h"

namespace quorvel::shell {

void TransformExtensions::ClearChilds(engine::GameObject* parent) {
    if (!parent) return;
    for (auto& child : parent->children()) engine::Destroy(child.get());
}

}  // namespace quorvel::shell

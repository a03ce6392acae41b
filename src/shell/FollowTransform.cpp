/*
 * Start() copies the target's position once and finds the line on the parent object; Update() then
 * asks that line to refresh each frame, for as long as the target exists.
 */
#include "shell/FollowTransform.h"

namespace quorvel::shell {
using namespace engine;

void FollowTransform::Start() {
    if (GameObject* parent = gameObject()->parent())
        line = Ref<CurvedLineRenderer>(parent->GetComponent<CurvedLineRenderer>());
    GameObject* target = _target.get();
    if (!target) return;
    const Vector3 to = target->transform().position();
    const Vector3 at = transform().position();
    if (to.x != at.x || to.y != at.y || to.z != at.z) transform().SetPosition(to);
}

void FollowTransform::Update() {
    if (!_target) return;
    if (auto* l = line.get()) l->UpdateLine();
}

}  // namespace quorvel::shell

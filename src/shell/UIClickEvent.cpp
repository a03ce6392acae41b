/*
 * On each frame with a new press, converts the pointer position to a world point through the main
 * camera and runs the action if this object's collider covers that point.
 */
#include "shell/UIClickEvent.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

namespace quorvel::shell {
using namespace engine;

void UIClickEvent::Update() {
    const Input& in = Input::Current();
    if (!in.GetMouseButtonDown(0) || !_action) return;
    Camera* cam = Camera::main();
    auto* collider = GetComponent<Collider2D>();
    if (!cam || !collider) return;
    const Vector3 world = cam->ScreenToWorldPoint(in.mousePosition());
    if (collider->OverlapPoint({world.x, world.y})) _action();
}

}  // namespace quorvel::shell

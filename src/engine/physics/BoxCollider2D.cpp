#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::GetWorldShapes(std::vector<ColliderShape>& out) const {
    const float hx = size.x / 2, hy = size.y / 2;
    ColliderShape s;
    s.points = {ToWorld({-hx, -hy}), ToWorld({hx, -hy}), ToWorld({hx, hy}), ToWorld({-hx, hy})};
    out.push_back(std::move(s));
}

}  // namespace engine

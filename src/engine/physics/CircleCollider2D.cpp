#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::GetWorldShapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.circle = true;
    s.center = ToWorld({0, 0});
    s.radius = radius * RadiusScale();
    out.push_back(std::move(s));
}

}  // namespace engine

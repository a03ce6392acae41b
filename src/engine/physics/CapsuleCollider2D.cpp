/*
 * Builds a capsule from two end circles and a box between them. One Build serves both colliders
 * and queries: the caller passes the mapping from capsule space to the world, so GetWorldShapes
 * goes through the object's transform, while Outline uses a plain turn and shift with a radius
 * scale of 1.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
template <class ToWorld>
void Build(const ToWorld& toWorld, float radiusScale, Vector2 size, CapsuleDirection dir, ShapeList& out) {
    const bool vertical = dir == CapsuleDirection::Vertical;
    const float across = std::abs(vertical ? size.x : size.y);
    const float along = std::abs(vertical ? size.y : size.x);
    const float r = std::min(across, along) / 2;
    // Distance from the middle to each circle's centre. A vertical 0.5 by 1 capsule gets r = 0.25
    // and half = 0.25; one wider than it is long gets 0.
    const float half = std::max(0.0f, along / 2 - r);
    auto axis = [vertical](float a, float b) { return vertical ? Vector2{b, a} : Vector2{a, b}; };
    for (float end : {-half, half}) {
        out.AddCircle(toWorld(axis(end, 0)), r * radiusScale);
        // With no straight part both circles would coincide, so one is enough and no flat box is
        // added.
        if (half <= 0) return;
    }
    auto& box = out.AddPolygon().points;
    if (vertical)
        box.assign({toWorld({-r, -half}), toWorld({r, -half}), toWorld({r, half}), toWorld({-r, half})});
    else
        box.assign({toWorld({-half, -r}), toWorld({half, -r}), toWorld({half, r}), toWorld({-half, r})});
}
}  // namespace

void CapsuleCollider2D::GetWorldShapes(ShapeList& out) const {
    Build([this](Vector2 p) { return ToWorld(p); }, RadiusScale(), size, direction, out);
}

void CapsuleCollider2D::AppendShapeSource(std::vector<float>& out) const {
    out.insert(out.end(), {size.x, size.y, direction == CapsuleDirection::Vertical ? 0.0f : 1.0f});
}

void CapsuleCollider2D::Outline(Vector2 center, Vector2 size, CapsuleDirection direction, float angleDegrees,
                                std::vector<ColliderShape>& out) {
    const float a = angleDegrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    ShapeList shapes;
    Build(
        [=](Vector2 p) {
            return Vector2{center.x + p.x * c - p.y * s, center.y + p.x * s + p.y * c};
        },
        1.0f, size, direction, shapes);
    for (const ColliderShape& shape : shapes) out.push_back(shape);
}

}  // namespace engine

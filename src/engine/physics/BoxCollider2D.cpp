/*
 * Describes a box centred on its local origin as a world-space polygon built from its size.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::GetWorldShapes(ShapeList& out) const {
    const float hx = size.x / 2, hy = size.y / 2;
    // Size (2, 1) starts at (-1, -0.5) and runs counter-clockwise in local space.
    out.AddPolygon().points.assign({ToWorld({-hx, -hy}), ToWorld({hx, -hy}), ToWorld({hx, hy}), ToWorld({-hx, hy})});
}

void BoxCollider2D::AppendShapeSource(std::vector<float>& out) const { out.insert(out.end(), {size.x, size.y}); }

}  // namespace engine

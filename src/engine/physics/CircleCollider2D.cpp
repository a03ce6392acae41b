/*
 * Turns one radius into a single world circle, scaled by the larger scale axis.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::GetWorldShapes(ShapeList& out) const { out.AddCircle(ToWorld({0, 0}), radius * RadiusScale()); }

void CircleCollider2D::AppendShapeSource(std::vector<float>& out) const { out.push_back(radius); }

}  // namespace engine

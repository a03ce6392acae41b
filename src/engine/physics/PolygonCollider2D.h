#pragma once
// A polygon outline (any simple polygon, either winding); concave outlines
// are cut into triangles, convex ones of up to 8 corners stay one piece.
#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void GetWorldShapes(ShapeList& out) const override;
    void AppendShapeSource(std::vector<float>& out) const override;

    // Splits a simple polygon into convex pieces (counter-clockwise), for
    // tests and queries.
    static void ConvexPieces(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& out);
};

}  // namespace engine

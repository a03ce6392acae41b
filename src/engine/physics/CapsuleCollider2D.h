#pragma once
// A capsule made of a box and two circles: `size` is the whole outline, the
// round ends lie along `direction`.
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    Vector2 size{0.5f, 1};
    CapsuleDirection direction = CapsuleDirection::Vertical;
    void GetWorldShapes(ShapeList& out) const override;
    void AppendShapeSource(std::vector<float>& out) const override;

    // The same outline for a query: a box and two circles in world space.
    static void Outline(Vector2 center, Vector2 size, CapsuleDirection direction, float angleDegrees,
                        std::vector<ColliderShape>& out);
};

}  // namespace engine

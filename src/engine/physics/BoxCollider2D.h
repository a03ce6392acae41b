/*
 * Holds a box collider's size and overrides the two shape hooks of Collider2D.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    void GetWorldShapes(ShapeList& out) const override;
    void AppendShapeSource(std::vector<float>& out) const override;
};

}  // namespace engine

/*
 * Holds the radius from which a circle collider's outline and shape source are made.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void GetWorldShapes(ShapeList& out) const override;
    void AppendShapeSource(std::vector<float>& out) const override;
};

}  // namespace engine

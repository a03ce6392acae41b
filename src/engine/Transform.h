#pragma once
// Position, rotation about z (degrees) and scale of a GameObject relative to
// its parent.
#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vector3 localPosition{};
    float localRotation = 0;  // degrees about z, counter-clockwise
    Vector3 localScale = Vector3::One();

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    GameObject* owner_;
};

}  // namespace engine

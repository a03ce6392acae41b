#pragma once
// Position, rotation about z (degrees) and scale of a GameObject relative to
// its parent.
//
// World values (position, rotation, lossy scale) and the sine and cosine of
// the local turn are kept between calls and worked out again only when a
// local value of this transform or of an ancestor has changed, or the parent
// has. The local values are plain fields, so a change is noticed by comparing
// them with the ones the kept values came from; the answers are the same, bit
// for bit, as working everything out on each call.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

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
    struct Kept {
        // What the kept values were worked out from.
        Vector3 position, scale;
        float rotation = 0;
        const Transform* parent = nullptr;
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;  // 0: nothing kept yet
        // The results, each made on first use after a change.
        Vector3 worldPosition, worldScale;
        float worldRotation = 0;
        bool hasPosition = false, hasRotation = false, hasScale = false;
        // The local turn's sine and cosine (and of its inverse), for `turnOf`.
        float turnOf = 0, cos = 1, sin = 0;
        float inverseTurnOf = 0, inverseCos = 1, inverseSin = 0;
        bool hasTurn = false, hasInverseTurn = false;
    };

    // A number that changes whenever the world values may have.
    uint64_t Stamp() const;
    Vector3 ApplyLocal(Vector3 p) const;    // local -> parent space
    Vector3 UnapplyLocal(Vector3 p) const;  // parent space -> local

    GameObject* owner_;
    mutable Kept kept_;
};

}  // namespace engine

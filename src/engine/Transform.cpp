#include "engine/Transform.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vector3 Apply(const Transform& t, Vector3 p) {
    float sx = p.x * t.localScale.x, sy = p.y * t.localScale.y;
    float c = std::cos(t.localRotation * kDegToRad), s = std::sin(t.localRotation * kDegToRad);
    return {sx * c - sy * s + t.localPosition.x, sx * s + sy * c + t.localPosition.y,
            p.z * t.localScale.z + t.localPosition.z};
}

Vector3 Unapply(const Transform& t, Vector3 p) {
    float dx = p.x - t.localPosition.x, dy = p.y - t.localPosition.y;
    float c = std::cos(-t.localRotation * kDegToRad), s = std::sin(-t.localRotation * kDegToRad);
    float rx = dx * c - dy * s, ry = dx * s + dy * c;
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    return {rx / safe(t.localScale.x), ry / safe(t.localScale.y),
            (p.z - t.localPosition.z) / safe(t.localScale.z)};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_ ? owner_->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Apply(*this, local);
    for (Transform* t = parent(); t; t = t->parent()) p = Apply(*t, p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* par = parent();
    Vector3 inParent = par ? par->InverseTransformPoint(world) : world;
    return Unapply(*this, inParent);
}

Vector3 Transform::position() const {
    Transform* par = parent();
    return par ? par->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* par = parent();
    localPosition = par ? par->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    float r = localRotation;
    for (Transform* t = parent(); t; t = t->parent()) r += t->localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* par = parent();
    localRotation = worldDegrees - (par ? par->rotation() : 0.0f);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (Transform* t = parent(); t; t = t->parent())
        s = {s.x * t->localScale.x, s.y * t->localScale.y, s.z * t->localScale.z};
    return s;
}

}  // namespace engine

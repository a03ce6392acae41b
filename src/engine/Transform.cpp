/*
 * Derives world position, rotation and scale by walking the owner's parent chain, and keeps each
 * result until an input differs. The three world getters call Stamp() first; it clears the
 * has-flags when a local value, the parent or the parent's stamp has changed, and the getter then
 * recomputes just its own value. Points climb through ApplyLocal and descend through UnapplyLocal,
 * whose sines and cosines are kept separately, keyed on the angle alone.
 */
#include "engine/Transform.h"

#include <cmath>
#include <cstring>

#include "engine/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Shared by all transforms, so two different states never carry the same stamp, even when a parent
// is swapped for another.
uint64_t g_lastStamp = 0;

// Bit for bit, so -0 and NaN count as changes like any other value.
bool Same(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_ ? owner_->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

// Asks the ancestors first, so a change travels down. If the last stamp is 9 and a grandparent
// moves, it takes 10, the parent sees a new parentStamp and takes 11, and this one takes 12.
uint64_t Transform::Stamp() const {
    const Transform* par = parent();
    const uint64_t parentStamp = par ? par->Stamp() : 0;
    Kept& k = kept_;
    if (k.stamp == 0 || par != k.parent || parentStamp != k.parentStamp || !Same(localPosition, k.position) ||
        !Same(localRotation, k.rotation) || !Same(localScale, k.scale)) {
        k.position = localPosition;
        k.rotation = localRotation;
        k.scale = localScale;
        k.parent = par;
        k.parentStamp = parentStamp;
        k.stamp = ++g_lastStamp;
        k.hasPosition = k.hasRotation = k.hasScale = false;
    }
    return k.stamp;
}

// Scales, then turns, then moves. With scale 2, a turn of 90 and position (5, 0), the point (1, 0)
// becomes (2, 0), (0, 2) and finally (5, 2).
Vector3 Transform::ApplyLocal(Vector3 p) const {
    Kept& k = kept_;
    if (!k.hasTurn || !Same(k.turnOf, localRotation)) {
        k.turnOf = localRotation;
        k.cos = std::cos(localRotation * kDegToRad);
        k.sin = std::sin(localRotation * kDegToRad);
        k.hasTurn = true;
    }
    const float sx = p.x * localScale.x, sy = p.y * localScale.y;
    const float c = k.cos, s = k.sin;
    return {sx * c - sy * s + localPosition.x, sx * s + sy * c + localPosition.y, p.z * localScale.z + localPosition.z};
}

// Undoes ApplyLocal in reverse order: move back, turn back, divide by the scale.
Vector3 Transform::UnapplyLocal(Vector3 p) const {
    Kept& k = kept_;
    if (!k.hasInverseTurn || !Same(k.inverseTurnOf, localRotation)) {
        k.inverseTurnOf = localRotation;
        k.inverseCos = std::cos(-localRotation * kDegToRad);
        k.inverseSin = std::sin(-localRotation * kDegToRad);
        k.hasInverseTurn = true;
    }
    const float dx = p.x - localPosition.x, dy = p.y - localPosition.y;
    const float c = k.inverseCos, s = k.inverseSin;
    const float rx = dx * c - dy * s, ry = dx * s + dy * c;
    // A zero scale cannot be undone; dividing by 1 avoids infinities and NaN.
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    return {rx / safe(localScale.x), ry / safe(localScale.y), (p.z - localPosition.z) / safe(localScale.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = ApplyLocal(local);
    for (Transform* t = parent(); t; t = t->parent()) p = t->ApplyLocal(p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* par = parent();
    // The outermost ancestor has to be undone first, hence the recursion before the local step.
    Vector3 inParent = par ? par->InverseTransformPoint(world) : world;
    return UnapplyLocal(inParent);
}

Vector3 Transform::position() const {
    Stamp();
    Kept& k = kept_;
    if (!k.hasPosition) {
        Transform* par = parent();
        // localPosition is already in the parent's space, so this transform's own turn and scale
        // play no part.
        k.worldPosition = par ? par->TransformPoint(localPosition) : localPosition;
        k.hasPosition = true;
    }
    return k.worldPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* par = parent();
    localPosition = par ? par->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    Stamp();
    Kept& k = kept_;
    if (!k.hasRotation) {
        float r = localRotation;
        // Degrees are summed without wrapping: 350 under a parent at 20 gives 370.
        for (Transform* t = parent(); t; t = t->parent()) r += t->localRotation;
        k.worldRotation = r;
        k.hasRotation = true;
    }
    return k.worldRotation;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* par = parent();
    localRotation = worldDegrees - (par ? par->rotation() : 0.0f);
}

Vector3 Transform::lossyScale() const {
    Stamp();
    Kept& k = kept_;
    if (!k.hasScale) {
        Vector3 s = localScale;
        // Multiplies axis by axis and ignores rotation, so a child turned by 90 under scale (2, 1)
        // still reports (2, 1).
        for (Transform* t = parent(); t; t = t->parent())
            s = {s.x * t->localScale.x, s.y * t->localScale.y, s.z * t->localScale.z};
        k.worldScale = s;
        k.hasScale = true;
    }
    return k.worldScale;
}

}  // namespace engine

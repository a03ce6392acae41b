/*
 * Numbers colliders by creation, maps their outlines to world space and tells the PhysicsWorld
 * when they come and go. OnEnable registers with the current engine's world; OnDisable, OnDestroy
 * and the destructor take the collider out again, and may follow one another because
 * RemoveCollider ignores one that is no longer registered.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
uint32_t g_nextId = 1;

bool InConvex(const std::vector<Vector2>& pts, Vector2 p) {
    // Either winding: the point is on one side of every edge.
    bool pos = false, neg = false;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 1e-6f) pos = true;
        if (cross < -1e-6f) neg = true;
        if (pos && neg) return false;
    }
    // An empty list also ends here, which is why OverlapPoint asks for three corners first. A
    // point on an edge counts as inside.
    return true;
}
}  // namespace

ColliderShape& ShapeList::Next() {
    // Clear only resets size_, so old entries come back with their corner storage and stale
    // values; the Add methods must overwrite every field.
    if (size_ == items_.size()) items_.emplace_back();
    return items_[size_++];
}

ColliderShape& ShapeList::AddCircle(Vector2 center, float radius) {
    ColliderShape& s = Next();
    s.circle = true;
    s.center = center;
    s.radius = radius;
    s.points.clear();
    return s;
}

ColliderShape& ShapeList::AddPolygon() {
    ColliderShape& s = Next();
    s.circle = false;
    s.center = {};
    s.radius = 0;
    s.points.clear();
    return s;
}

Collider2D::Collider2D() : id_(g_nextId++) {}

Collider2D::~Collider2D() {
    if (world_ && registered_) world_->RemoveCollider(this);
}

GameObject* Collider2D::bodyObject() const { return boundRb_ ? boundRb_->gameObject() : gameObject(); }

Vector2 Collider2D::ToWorld(Vector2 local) const {
    return gameObject()->transform().TransformPoint(Vector3{local.x + offset.x, local.y + offset.y, 0}).xy();
}

float Collider2D::RadiusScale() const {
    const Vector3 s = gameObject()->transform().lossyScale();
    // A circle cannot be stretched, so the larger axis decides: a scale of (2, -3) gives 3.
    return std::max(std::abs(s.x), std::abs(s.y));
}

bool Collider2D::OverlapPoint(Vector2 p) {
    ShapeList shapes;
    GetWorldShapes(shapes);
    for (auto& s : shapes) {
        if (s.circle) {
            if ((p - s.center).Length() <= s.radius) return true;
        } else if (s.points.size() >= 3 && InConvex(s.points, p)) {
            return true;
        }
    }
    return false;
}

void Collider2D::OnEnable() {
    if (Engine* e = Engine::Current()) PhysicsWorld::Of(*e).AddCollider(this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

void Collider2D::OnDestroy() {
    if (world_) world_->RemoveCollider(this);
}

}  // namespace engine

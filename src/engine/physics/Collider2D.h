#pragma once
// Base of the 2D colliders. A collider sits on the body of the nearest
// Rigidbody2D on its object or above it (a compound body: child colliders
// report to the rigidbody's object too); with none it has a body of its own
// that follows its object.
//
// Shapes are given in the object's local space (before `offset`) and follow
// the object's world position, rotation and scale; changing a size or radius
// at run time takes effect at the next physics step or query.
//
// Enable and disable: an enabled collider that already overlaps a trigger
// reports an enter after the next step; disabling a collider, deactivating
// or destroying its object ends its contacts at once and sends their exits
// right away, one at a time, to both sides.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// A collider's outline in world space: a circle or a convex polygon.
struct ColliderShape {
    bool circle = false;
    Vector2 center{};
    float radius = 0;
    std::vector<Vector2> points;  // polygon corners, counter-clockwise
};

// The outlines a collider gives. A list kept between calls uses the room of
// the shapes it held before, so asking again each physics step allocates
// nothing once it has grown.
class ShapeList {
public:
    ColliderShape& AddCircle(Vector2 center, float radius);
    // A polygon with no corners yet (its room kept from earlier use).
    ColliderShape& AddPolygon();
    void Clear() { size_ = 0; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const ColliderShape& operator[](size_t i) const { return items_[i]; }
    ColliderShape& operator[](size_t i) { return items_[i]; }
    const ColliderShape* begin() const { return items_.data(); }
    const ColliderShape* end() const { return items_.data() + size_; }
    ColliderShape* begin() { return items_.data(); }
    ColliderShape* end() { return items_.data() + size_; }
    std::vector<ColliderShape> ToVector() const { return {begin(), end()}; }

private:
    ColliderShape& Next();
    std::vector<ColliderShape> items_;
    size_t size_ = 0;
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger = false;
    Vector2 offset{};
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;

    Rigidbody2D* attachedRigidbody() const { return boundRb_; }
    // The object that stands for this collider's body: the rigidbody's object,
    // or the collider's own.
    GameObject* bodyObject() const;
    // Whether the world point lies inside the collider.
    bool OverlapPoint(Vector2 worldPoint);
    // A number that orders colliders by creation.
    uint32_t id() const { return id_; }

    // The outline in world space as circles and convex polygons, added to `out`.
    virtual void GetWorldShapes(ShapeList& out) const = 0;
    // The collider's own numbers its outline is made from (sizes, radii,
    // corners, direction; not `offset` or the transforms), added to `out`:
    // while they, the transforms' turns and scales and the object's layer
    // stay the same, the shapes built on its body stay as they are.
    virtual void AppendShapeSource(std::vector<float>& out) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Local point (plus offset) to world.
    Vector2 ToWorld(Vector2 local) const;
    // The larger scale axis, for radii.
    float RadiusScale() const;

private:
    friend class PhysicsWorld;
    friend class OverlapGrid;

    uint32_t id_;
    PhysicsWorld* world_ = nullptr;
    bool registered_ = false;
    bool dirty_ = true;  // needs (re)binding to a body
    b2Body* body_ = nullptr;
    bool ownBody_ = false;
    Rigidbody2D* boundRb_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::vector<float> builtKey_;   // shapes in body space, as built
    std::vector<float> sourceKey_;  // what the shapes were last checked from
    bool builtTrigger_ = false;
    float minExtent_ = 0;             // smallest width of the shapes, for sweeps
    std::vector<uint64_t> pairKeys_;  // the world's trigger pairs this collider is in
    int64_t gridEntry_ = -1;          // its place in the world's overlap grid, or -1
};

}  // namespace engine

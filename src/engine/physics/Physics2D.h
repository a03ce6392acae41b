/*
 * Forwards static calls to the world of the running engine, so game code needs no world pointer.
 * Each call goes through PhysicsWorld::Get and therefore needs a running engine. The queries
 * report at most one collider per body, the earliest created that matches, and sort lists by
 * creation.
 */
#pragma once
// Queries on the running engine's physics world (see PhysicsWorld).
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics2D {
public:
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 c, float r, LayerMask mask = kAllLayers) {
        return PhysicsWorld::Get().OverlapCircleAll(c, r, mask);
    }
    // Returns the first of the sorted list, so the earliest created match and not the nearest one;
    // null when nothing matches.
    static Collider2D* OverlapCircle(Vector2 c, float r, LayerMask mask = kAllLayers) {
        return PhysicsWorld::Get().OverlapCircle(c, r, mask);
    }
    // The size is the full width and height, and the angle is in degrees.
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 c, Vector2 size, float angle = 0,
                                                  LayerMask mask = kAllLayers) {
        return PhysicsWorld::Get().OverlapBoxAll(c, size, angle, mask);
    }
    static std::vector<Collider2D*> OverlapCapsuleAll(Vector2 c, Vector2 size, CapsuleDirection dir, float angle = 0,
                                                      LayerMask mask = kAllLayers) {
        return PhysicsWorld::Get().OverlapCapsuleAll(c, size, dir, angle, mask);
    }
    static std::vector<Collider2D*> OverlapPointAll(Vector2 p, LayerMask mask = kAllLayers) {
        return PhysicsWorld::Get().OverlapPointAll(p, mask);
    }
    static Collider2D* OverlapPoint(Vector2 p, LayerMask mask = kAllLayers) {
        return PhysicsWorld::Get().OverlapPoint(p, mask);
    }
    static void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore);
    }
};

}  // namespace engine

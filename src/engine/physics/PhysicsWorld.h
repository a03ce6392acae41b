#pragma once
// The 2D physics of one engine, over Box2D 2.4: made on first use in the
// engine's service slot (Engine::Service) and kept as long as the engine.
// It steps in the engine's FixedStep phase (each fixed step of scaled game
// time, Time::fixedDeltaTime) and delivers trigger contacts in the Triggers
// phase, one callback at a time, so a flag set by one callback is seen by the
// next.
//
// Units: one world unit is one Box2D metre, in the space of the objects'
// transforms (world y up, as the camera shows it; the camera draws 100 canvas
// pixels per unit by default). Gravity defaults to (0, -9.81).
//
// Triggers are found by the world itself after each step, not by Box2D's
// contact solver, so they work between any bodies (static, kinematic or
// dynamic): a pair touches when at least one collider is a trigger, both are
// enabled on active objects, they are on different bodies and their layers
// collide. Each step is swept, for triggers and for any collider moved fast
// (by its transform or its body): a pair that touched at any time between
// two steps gets its enter, and, if it is apart again by the end of the step,
// its exit. Short ways are tested at points spaced by half the smaller
// shape's width; long ones with Box2D's time-of-impact query, so a small fast
// mover does not pass a thin collider unseen. Dynamic bullets
// (Rigidbody2D::SetBullet) also get Box2D's continuous collision.
//
// Triggers with a body of their own (no rigidbody above them: walkers,
// shots, zones) have no leaves in Box2D's tree, which Box2D's solver never
// needs for them: they sit in an overlap grid by layer (OverlapGrid), which
// the trigger search and the queries read beside the tree. Moving one costs
// a compare while it stays in its cells, and a search reads only the layers
// its collider collides with, so a crowd that ignores itself costs its size.
//
// Order of the events of one step: exits of pairs that stopped touching, then
// enters of new pairs (a pair that came and went within the step: its enter,
// then its exit), each group in the order of the colliders' creation.
// Every handler sees a pair's enter before its exit, or neither: when a
// handler ends the pair inside its enter (disables its collider, hides its
// object, despawns it), the handlers that have had the enter get the exit at
// once and the rest of that enter is dropped.
//
// Queries (overlap circle, box, capsule, point) see the objects' positions
// as they are now (a size or radius changed since the last step counts from
// the next step, or after SyncTransforms), include triggers, and return each body once: colliders of one
// rigidbody, or of one object without a rigidbody, count as one hit (the
// first collider made), in the order the colliders were made.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"

class b2World;
class b2Body;
class b2Shape;
class b2Fixture;
struct b2Transform;

namespace engine {

class Engine;
class OverlapGrid;
class Rigidbody2D;

class PhysicsWorld {
public:
    static PhysicsWorld& Of(Engine& engine);
    static PhysicsWorld& Get();
    static PhysicsWorld* Find(const Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& box2d() { return *world_; }
    Vector2 gravity() const;
    void SetGravity(Vector2 g);

    // Layer collision matrix (all pairs collide at first).
    void SetLayerCollision(int a, int b, bool collide);
    void IgnoreLayerCollision(int a, int b, bool ignore = true) { SetLayerCollision(a, b, !ignore); }
    bool LayersCollide(int a, int b) const;
    LayerMask CollisionMask(int layer) const;

    // One step of `dt` seconds: bodies follow their transforms, Box2D steps,
    // dynamic bodies move their objects, trigger contacts are found and queued.
    void Step(float dt);
    // Delivers the queued trigger events (the engine's Triggers phase).
    void DeliverTriggers();
    // Brings bodies and shapes in line with the transforms now (queries do
    // the positions themselves; sizes changed since the last step need this).
    void SyncTransforms();

    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, LayerMask mask = kAllLayers);
    Collider2D* OverlapCircle(Vector2 center, float radius, LayerMask mask = kAllLayers);
    std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees = 0,
                                           LayerMask mask = kAllLayers);
    Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees = 0, LayerMask mask = kAllLayers);
    std::vector<Collider2D*> OverlapCapsuleAll(Vector2 center, Vector2 size, CapsuleDirection direction,
                                               float angleDegrees = 0, LayerMask mask = kAllLayers);
    // Colliders under a point (a tap on world objects).
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask mask = kAllLayers);
    Collider2D* OverlapPoint(Vector2 point, LayerMask mask = kAllLayers);
    // Any outline given as world shapes.
    std::vector<Collider2D*> OverlapShapes(const std::vector<ColliderShape>& shapes, LayerMask mask = kAllLayers);

    // Whether two colliders are in a trigger contact now.
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    size_t TriggerPairCount() const { return pairs_.size(); }
    // How many pair entries the removals of colliders have looked at so far:
    // a removal looks only at its own collider's pairs.
    size_t RemovalPairVisits() const { return removalPairVisits_; }
    // How many colliders the trigger searches have been handed to test so
    // far: a search reads only the layers its collider collides with.
    size_t SearchCandidates() const { return searchCandidates_; }
    size_t ColliderCount() const { return colliders_.size(); }

    int velocityIterations = 8;
    int positionIterations = 3;
    // Most test points along one step's movement; a longer way (relative to
    // the smaller shape) is swept with an exact time-of-impact query.
    int maxSweepSamples = 32;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    PhysicsWorld();

    struct BodyInfo {
        Ref<GameObject> owner;
        Rigidbody2D* rb = nullptr;
        Vector2 lastPos{};    // pose the body and transform last agreed on
        float lastAngle = 0;  // radians
        Vector2 sweepFrom{};  // pose at the end of the last step
        float sweepAngle = 0;
        Collider2D* own = nullptr;  // the collider whose own body it is
    };
    struct PairLife {
        bool enterDelivered = false;
        bool ended = false;
        bool delivering = false;  // its enter is being handed out now
        // While delivering: the handlers that have had the enter, each with
        // the collider it was told about.
        std::vector<std::pair<Ref<Component>, Ref<Collider2D>>> entered;
    };
    struct Pair {
        Ref<Collider2D> a, b;
        std::shared_ptr<PairLife> life;
    };
    struct Event {
        Ref<Collider2D> a, b;
        bool enter;
        std::shared_ptr<PairLife> life;
    };

    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddRigidbody(Rigidbody2D* rb);
    void RemoveRigidbody(Rigidbody2D* rb);
    void Sync(bool shapes);
    void Bind(Collider2D* c);
    void Unbind(Collider2D* c);
    b2Body* CreateBody(GameObject* owner, Rigidbody2D* rb);
    void DestroyBody(b2Body* body);
    void RebuildShapes(Collider2D* c, const ShapeList& local);
    // What a collider's shapes on its body are made from, as numbers.
    static void ShapeSource(const Collider2D* c, std::vector<float>& out);
    // Whether the collider is kept in the overlap grid rather than in Box2D's
    // tree: a trigger with a body of its own, which Box2D's solver never
    // needs (it makes no contacts with sensors).
    static bool KeptInGrid(const Collider2D* c);
    void PlaceInGrid(Collider2D* c);
    void LocalShapes(const Collider2D* c, ShapeList& out) const;
    void DetectTriggers();
    void Deliver(Collider2D* receiverSide, Collider2D* other, bool enter, PairLife* life);
    void Send(const Event& e);
    void EndDuringEnter(PairLife& life);
    void AddPair(uint64_t key, Pair pair);
    // Takes the pair out of the map and out of both colliders' lists.
    std::map<uint64_t, Pair>::iterator ErasePair(std::map<uint64_t, Pair>::iterator it);

    // Pair keys seen in one trigger search (open addressing; keys are never 0).
    struct PairSet {
        std::vector<uint64_t> slots;
        size_t mask = 0;
        size_t count = 0;
        void Reset(size_t expected);
        bool Insert(uint64_t key);  // false when it was already there
    };

    std::unique_ptr<b2World> world_;
    std::unique_ptr<OverlapGrid> grid_;
    struct Filter;
    std::unique_ptr<Filter> filter_;
    uint32_t matrix_[32];
    std::vector<Collider2D*> colliders_;  // registered (enabled), in creation order of registration
    std::vector<Rigidbody2D*> rigidbodies_;
    std::unordered_map<b2Body*, BodyInfo> bodies_;
    // The bodies in the order they were made: every walk over the bodies goes
    // this way, so Box2D hears of moves in the same order on every run (the
    // map's order follows the bodies' addresses).
    std::vector<b2Body*> bodyOrder_;
    std::map<uint64_t, Pair> pairs_;
    size_t removalPairVisits_ = 0;
    size_t searchCandidates_ = 0;
    std::vector<Event> queue_;
    // Kept between steps so a step does not allocate them again.
    PairSet tested_;
    ShapeList syncShapes_;
    std::vector<float> syncKey_;
    std::vector<float> syncSource_;
    struct Found {
        bool atEnd = false;
        Ref<Collider2D> a, b;
    };
    std::vector<std::pair<uint64_t, Found>> found_;
    std::vector<char> wasPaired_;
    // The swept boxes of one search's fast movers, by their left edge.
    struct FastBox {
        float lowerX, lowerY, upperX, upperY;
        b2Fixture* fixture;
    };
    std::vector<FastBox> fastBoxes_;
    std::vector<FastBox> fastUnordered_;  // boxes that do not sort (not-a-number corners)
};

}  // namespace engine

/*
 * Runs Box2D for the colliders and finds trigger contacts with a search of its own. In each fixed
 * step Sync brings bodies and shapes in line with the objects, Box2D moves the bodies, the results
 * go back to the objects, and DetectTriggers compares the touching pairs with pairs_ and queues
 * enters and exits. DeliverTriggers sends that queue in its own phase, so handlers run outside the
 * detection loops. Queries sync first, then search both Box2D's tree and the grid. Removing a
 * collider ends its pairs and sends their exits at once.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/OverlapGrid.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {
// Transforms hold degrees and Box2D works in radians, so angles are converted on the way in and
// out.
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(b2Vec2 v) { return {v.x, v.y}; }

// RebuildShapes stores the collider in each fixture it creates, and Unbind destroys those fixtures
// before the collider leaves the world.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The smaller id goes in the high half, so both orders give one key: ids 7 and 3 give (3 << 32) |
// 7. Sorting keys thus sorts pairs by creation. Ids start at 1, so a key is not 0, which PairSet
// relies on to mark empty slots.
uint64_t PairKey(const Collider2D* a, const Collider2D* b) {
    uint64_t x = a->id(), y = b->id();
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

// Half the sum of the edges' cross products. The sign depends on the winding, so the absolute
// value lets mirrored outlines count like others: a unit square sums to 2 or -2 and gives 1.
float PolygonArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) / 2;
}

// A Box2D shape for an outline; false when it is too small to be one.
bool MakePolygon(const std::vector<Vector2>& pts, b2PolygonShape& out) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    // Box2D welds corners closer than half a linear slop; keep only outlines
    // that stay a real polygon after that.
    std::vector<b2Vec2> v;
    // The test below compares with (2 * weld) squared, so corners closer than one full linear slop
    // are dropped, twice the distance at which Box2D itself would weld them. That leaves a margin
    // before Box2D could reduce the polygon further.
    const float weld = 0.5f * b2_linearSlop;
    for (const Vector2& p : pts) {
        bool unique = true;
        for (const b2Vec2& q : v)
            if (b2DistanceSquared(q, B2(p)) < weld * weld * 4) unique = false;
        if (unique) v.push_back(B2(p));
    }
    // Both checks must come before Set, which needs at least three distinct corners that do not
    // lie on a line. Set builds the convex hull itself, so the winding of the input does not
    // matter.
    if (v.size() < 3 || PolygonArea(pts) < 1e-5f) return false;
    out.Set(v.data(), static_cast<int32>(v.size()));
    return true;
}

// A fixture carries its object's layer bit (none for a layer outside 0-31)
// in its filter, so the trigger search turns away pairs of layers that do
// not collide without reading the other collider or its object. Box2D's own
// use of the filter is replaced by the world's contact filter, so the two
// 16-bit fields hold the low and high half of the bit.
uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
// Layer 20 has the bit 0x100000, which is stored as category 0 and mask 0x10. LayerBitOf puts the
// halves together again.
b2Filter LayerFilter(int layer) {
    b2Filter f;
    const uint32_t bit = LayerBit(layer);
    f.categoryBits = static_cast<uint16>(bit & 0xFFFFu);
    f.maskBits = static_cast<uint16>(bit >> 16);
    return f;
}
uint32_t LayerBitOf(const b2Fixture* f) {
    const b2Filter& filter = f->GetFilterData();
    return (static_cast<uint32_t>(filter.maskBits) << 16) | filter.categoryBits;
}

// The tolerance is absolute near zero and relative for large values: about 0.00001 around 0 and
// about 0.01 around 1000. NaN is close to nothing, so it counts as a change.
bool Close(float a, float b) { return std::abs(a - b) <= 1e-5f * (1 + std::max(std::abs(a), std::abs(b))); }

// Writes the shapes as one list of numbers that SameKey can compare. A circle starts with -1 and a
// polygon with its corner count, so the two cannot be confused. A solid circle of radius 0.5 at
// the origin gives 0, -1, 0, 0, 0.5. The leading trigger flag makes a switch of isTrigger rebuild
// the fixtures.
void Flatten(const ShapeList& shapes, bool trigger, std::vector<float>& key) {
    key.clear();
    key.push_back(trigger ? 1.0f : 0.0f);
    for (auto& s : shapes) {
        if (s.circle) {
            key.insert(key.end(), {-1.0f, s.center.x, s.center.y, s.radius});
        } else {
            key.push_back(static_cast<float>(s.points.size()));
            for (auto& p : s.points) key.insert(key.end(), {p.x, p.y});
        }
    }
}

// Bit for bit, so -0 and NaN count as changes like any other value.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    // An empty vector may have a null data pointer, which memcmp must not be given even for zero
    // bytes.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

// Looser than SameBits on purpose: body-space corners pick up rounding when the object moves or
// turns, and that alone must not rebuild fixtures.
bool SameKey(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Close(a[i], b[i])) return false;
    return true;
}

// The Box2D shape of a world outline, for queries.
struct QueryShape {
    b2CircleShape circle;
    b2PolygonShape polygon;
    bool isCircle = false;
    bool valid = false;
    // Points into this object, so the result is usable only while the QueryShape lives.
    const b2Shape* shape() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon; }
};

QueryShape ToQuery(const ColliderShape& s) {
    QueryShape q;
    if (s.circle) {
        q.isCircle = true;
        q.circle.m_p = B2(s.center);
        q.circle.m_radius = s.radius;
        // A radius of zero, below zero or NaN makes the query invalid, and OverlapShapes then
        // skips it.
        q.valid = s.radius > 0;
    } else {
        q.valid = MakePolygon(s.points, q.polygon);
    }
    return q;
}

template <class F>
struct QueryAdapter : b2QueryCallback {
    F fn;
    explicit QueryAdapter(F f) : fn(std::move(f)) {}
    // Box2D stops the search when this returns false, so visitors that want every candidate must
    // return true. Candidates come from Box2D's widened boxes; the visitor still has to do the
    // exact test.
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
};
template <class F>
void Query(b2World& world, const b2AABB& box, F fn) {
    QueryAdapter<F> adapter(std::move(fn));
    world.QueryAABB(&adapter, box);
}

b2AABB Union(const b2AABB& a, const b2AABB& b) {
    b2AABB r;
    r.Combine(a, b);
    return r;
}

// Whether two boxes meet or come within a hair of each other (far more than
// the rounding of the poses in them, far less than any shape).
bool Near(const b2AABB& a, const b2AABB& b) {
    constexpr float kHair = 1e-3f;
    return a.lowerBound.x - kHair <= b.upperBound.x && b.lowerBound.x - kHair <= a.upperBound.x &&
           a.lowerBound.y - kHair <= b.upperBound.y && b.lowerBound.y - kHair <= a.upperBound.y;
}
}  // namespace

struct PhysicsWorld::Filter : b2ContactFilter {
    PhysicsWorld* owner;
    explicit Filter(PhysicsWorld* w) : owner(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Triggers are found by the world itself.
        if (a->IsSensor() || b->IsSensor()) return false;
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        // A fixture without a collider has no layer to check, so it collides with everything that
        // is not a sensor.
        if (!ca || !cb) return true;
        return owner->LayersCollide(ca->gameObject()->layer, cb->gameObject()->layer);
    }
};

// The function passed to Service builds the world and hooks it into the engine's loop, so stepping
// and delivery are set up together with the world.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    return engine.Service<PhysicsWorld>([](Engine& e) {
        std::unique_ptr<PhysicsWorld> made(new PhysicsWorld());
        PhysicsWorld* w = made.get();
        // Both hooks hold a plain pointer, so the world has to live for as long as the engine may
        // run them.
        e.AddHook(Phase::FixedStep, [w] { w->Step(Time::fixedDeltaTime()); });
        e.AddHook(Phase::Triggers, [w] { w->DeliverTriggers(); });
        return made;
    });
}

PhysicsWorld& PhysicsWorld::Get() { return Of(Engine::Get()); }

// Passes no building function, so unlike Of this adds no hooks.
PhysicsWorld* PhysicsWorld::Find(const Engine& engine) { return engine.FindService<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), grid_(std::make_unique<OverlapGrid>()) {
    filter_ = std::make_unique<Filter>(this);
    world_->SetContactFilter(filter_.get());
    // Every layer collides with every other at first. Row a holds the layers that a meets, one bit
    // for each.
    std::fill(std::begin(matrix_), std::end(matrix_), 0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget it.
    for (Collider2D* c : colliders_) {
        // With world_ cleared, a later OnDisable or destructor of the collider does not call into
        // the freed world.
        c->world_ = nullptr;
        c->registered_ = false;
        c->pairKeys_.clear();
        c->body_ = nullptr;
        c->fixtures_.clear();
        c->boundRb_ = nullptr;
        c->gridEntry_ = -1;
    }
    for (Rigidbody2D* rb : rigidbodies_) {
        rb->world_ = nullptr;
        rb->registered_ = false;
        rb->body_ = nullptr;
    }
    world_->SetContactFilter(nullptr);
    // Frees the bodies and fixtures together, which is why the loops above only clear pointers
    // instead of unbinding one by one.
    world_.reset();
}

Vector2 PhysicsWorld::gravity() const { return V2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vector2 g) { world_->SetGravity(B2(g)); }

// Both rows are changed, so the matrix stays symmetric and a trigger search gives the same answer
// from either side. Turning off 3 and 5 clears bit 5 of row 3 and bit 3 of row 5. Layers outside
// 0-31 are ignored.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

// A layer outside 0-31 collides with nothing, in line with its empty bit in the fixture filter.
bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (matrix_[a] >> b) & 1u;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const { return layer >= 0 && layer < 32 ? matrix_[layer] : 0u; }

// ---- registration -----------------------------------------------------------

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->world_ = this;
    // No body is made yet; the next Sync binds the collider and builds its shapes.
    c->dirty_ = true;
    // The list is kept in order of id. RemoveCollider's binary search depends on this.
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c,
                               [](const Collider2D* x, const Collider2D* y) { return x->id() < y->id(); });
    colliders_.insert(it, c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    if (!c->registered_) return;
    // Destroys the fixtures while the body pointer is still known; the pairs are left for the
    // steps below.
    Unbind(c);
    c->registered_ = false;
    if (auto at = std::lower_bound(colliders_.begin(), colliders_.end(), c,
                                   [](const Collider2D* x, const Collider2D* y) { return x->id() < y->id(); });
        at != colliders_.end() && *at == c)
        colliders_.erase(at);
    else
        std::erase(colliders_, c);
    // End its contacts now and tell both sides, in the order of the pairs'
    // keys (the order of the colliders' creation).
    std::vector<uint64_t> keys = std::move(c->pairKeys_);
    c->pairKeys_.clear();
    // ErasePair fills gaps with the last key, so the collider's list is in no set order until
    // sorted here.
    std::sort(keys.begin(), keys.end());
    // The pairs are copied out and erased before the first handler runs. A handler may disable
    // further colliders and come back into this method, which would upset a walk over pairs_ that
    // was still going on.
    std::vector<Pair> ended;
    ended.reserve(keys.size());
    for (uint64_t key : keys) {
        ++removalPairVisits_;
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        ended.push_back(it->second);
        // This collider's own key list is already empty, so only the other side's list still loses
        // the key.
        ErasePair(it);
    }
    for (auto& p : ended) {
        const bool delivered = p.life->enterDelivered;
        const bool midEnter = p.life->delivering;
        // Queued events of this pair are now skipped by DeliverTriggers. What is sent depends on
        // how far the enter got: delivered in full, both sides get an exit; half delivered, only
        // the handlers already called; not begun, nobody.
        p.life->ended = true;
        if (midEnter)
            EndDuringEnter(*p.life);  // its enter is still on its way: only those that had it
        else if (delivered)
            Send({p.a, p.b, false, nullptr});
    }
}

// Both colliders note the key, so removing one visits only its own pairs and not the whole map.
// Every addition to pairs_ has to come through here, and every removal through ErasePair, to keep
// the lists in step.
void PhysicsWorld::AddPair(uint64_t key, Pair pair) {
    if (Collider2D* a = pair.a.get()) a->pairKeys_.push_back(key);
    if (Collider2D* b = pair.b.get()) b->pairKeys_.push_back(key);
    pairs_[key] = std::move(pair);
}

// Takes the key out of both colliders' lists before erasing, and returns the following iterator so
// that a loop over pairs_ can go on.
std::map<uint64_t, PhysicsWorld::Pair>::iterator PhysicsWorld::ErasePair(std::map<uint64_t, Pair>::iterator it) {
    const uint64_t key = it->first;
    for (Collider2D* c : {it->second.a.get(), it->second.b.get()})
        if (c) {
            auto& keys = c->pairKeys_;
            if (auto k = std::find(keys.begin(), keys.end(), key); k != keys.end()) {
                *k = keys.back();
                keys.pop_back();
            }
        }
    return pairs_.erase(it);
}

void PhysicsWorld::AddRigidbody(Rigidbody2D* rb) {
    if (rb->registered_) return;
    rb->registered_ = true;
    rb->world_ = this;
    rigidbodies_.push_back(rb);
    // Colliders already bound elsewhere may now have a nearer rigidbody. Marking them dirty makes
    // the next Sync choose again.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->registered_) c->dirty_ = true;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D* rb) {
    if (!rb->registered_) return;
    // Must be cleared before the colliders bind again, since Bind passes over unregistered
    // rigidbodies.
    rb->registered_ = false;
    std::erase(rigidbodies_, rb);
    // Each collider destroys its fixtures through the body, so the body has to go last. The pairs
    // stay in pairs_: a contact that still touches once the collider has its next body gets
    // neither an exit nor a second enter.
    for (Collider2D* c : colliders_)
        if (c->boundRb_ == rb) {
            Unbind(c);
            c->dirty_ = true;
        }
    if (rb->body_) {
        DestroyBody(rb->body_);
        rb->body_ = nullptr;
    }
}

b2Body* PhysicsWorld::CreateBody(GameObject* owner, Rigidbody2D* rb) {
    b2BodyDef def;
    const Vector3 p = owner->transform().position();
    def.position = {p.x, p.y};
    def.angle = owner->transform().rotation() * kDegToRad;
    // A body without a rigidbody stays static and is moved by Sync, which follows its object.
    def.type = b2_staticBody;
    b2Body* body = world_->CreateBody(&def);
    BodyInfo info;
    info.owner = owner;
    info.rb = rb;
    // lastPos is the pose that object and body last agreed on; sweepFrom is where the trigger
    // sweep of the next step begins. Both start at the current place, so a new body does not seem
    // to have travelled from the origin.
    info.lastPos = info.sweepFrom = {p.x, p.y};
    info.lastAngle = info.sweepAngle = def.angle;
    // The body knows its entry (entries of an unordered map stay put), so
    // the trigger sweep reads it without a lookup.
    BodyInfo& entry = bodies_[body] = info;
    // Gives the loops over bodies a fixed order, which the pointer-keyed map does not.
    bodyOrder_.push_back(body);
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(&entry);
    if (rb) {
        rb->body_ = body;
        rb->ApplySettings();
    }
    return body;
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    if (bodies_.erase(body)) std::erase(bodyOrder_, body);
    world_->DestroyBody(body);
}

// Undoes Bind and RebuildShapes. A body of the collider's own is destroyed whole; a shared one
// loses only this collider's fixtures and has its mass worked out again. Pairs are not touched, so
// the callers decide whether contacts end.
void PhysicsWorld::Unbind(Collider2D* c) {
    grid_->Remove(c);
    if (c->body_) {
        if (c->ownBody_) {
            DestroyBody(c->body_);
        } else if (bodies_.count(c->body_)) {
            for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
            if (c->boundRb_) c->boundRb_->ApplyMass();
        }
    }
    c->fixtures_.clear();
    c->body_ = nullptr;
    c->ownBody_ = false;
    c->boundRb_ = nullptr;
    // An empty builtKey_ means that no shapes are built, so the next Sync builds them even if it
    // runs for a query.
    c->builtKey_.clear();
    c->sourceKey_.clear();
}

void PhysicsWorld::Bind(Collider2D* c) {
    Unbind(c);
    c->dirty_ = false;
    Rigidbody2D* rb = nullptr;
    // Starts at the collider's own object and climbs, so the nearest registered rigidbody wins
    // over one further up.
    for (GameObject* g = c->gameObject(); g && !rb; g = g->parent())
        if (auto* r = g->GetComponent<Rigidbody2D>(); r && r->registered_) rb = r;
    if (rb) {
        if (!rb->body_) CreateBody(rb->gameObject(), rb);
        c->body_ = rb->body_;
        c->boundRb_ = rb;
        c->ownBody_ = false;
    } else {
        c->body_ = CreateBody(c->gameObject(), nullptr);
        c->ownBody_ = true;
        // Lets Sync find the collider from its body and refresh its grid box when the object
        // moves.
        reinterpret_cast<BodyInfo*>(c->body_->GetUserData().pointer)->own = c;
    }
}

// Solid colliders need Box2D's contacts, and colliders on a rigidbody share its body with others,
// so both stay in Box2D's tree.
bool PhysicsWorld::KeptInGrid(const Collider2D* c) { return c->ownBody_ && c->isTrigger; }

void PhysicsWorld::PlaceInGrid(Collider2D* c) {
    if (c->fixtures_.empty()) {
        // Keeps a rule that DetectTriggers depends on: a collider found in the grid has at least
        // one fixture.
        grid_->Remove(c);
        return;
    }
    const b2Transform& xf = c->body_->GetTransform();
    b2AABB box;
    // A fresh b2AABB has no usable corners, so the first fixture's box is taken as it is instead
    // of joined.
    bool first = true;
    for (b2Fixture* f : c->fixtures_) {
        b2AABB b;
        f->GetShape()->ComputeAABB(&b, xf, 0);
        box = first ? b : Union(box, b);
        first = false;
    }
    grid_->Place(c, c->gameObject()->layer, box);
}

// ---- shapes -----------------------------------------------------------------

void PhysicsWorld::LocalShapes(const Collider2D* c, ShapeList& out) const {
    // Takes the world outline back into body space, where it does not change as the object moves.
    // This needs the body to be at the object's place already, so Sync moves the bodies first. For
    // an unturned body at (10, 0), a world corner at (10, 2) becomes (0, 2). Scale is already in
    // the outline, so radii stay as they are.
    out.Clear();
    c->GetWorldShapes(out);
    const b2Transform& xf = c->body_->GetTransform();
    for (auto& s : out) {
        if (s.circle) {
            s.center = V2(b2MulT(xf, B2(s.center)));
        } else {
            for (auto& p : s.points) p = V2(b2MulT(xf, B2(p)));
        }
    }
}

// Replaces the collider's fixtures with ones made from body-space shapes. Outlines too small to
// build are skipped, so a collider can end up with no fixtures; the searches then pass it by.
void PhysicsWorld::RebuildShapes(Collider2D* c, const ShapeList& local) {
    for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
    c->fixtures_.clear();
    // A body kept in the grid has no leaves in Box2D's tree.
    const bool inGrid = KeptInGrid(c);
    // A disabled body has no leaves in Box2D's tree, but its fixtures and transform can still be
    // read. The state is changed only when it is wrong, and only for a body of the collider's own,
    // since disabling a shared one would switch off its other colliders.
    if (c->ownBody_ && c->body_->IsEnabled() == inGrid) c->body_->SetEnabled(!inGrid);
    float minExtent = 0;
    bool haveExtent = false;
    for (auto& s : local) {
        b2FixtureDef def;
        def.density = c->density;
        def.friction = c->friction;
        def.restitution = c->bounciness;
        def.isSensor = c->isTrigger;
        def.filter = LayerFilter(c->gameObject()->layer);
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        b2CircleShape circle;
        b2PolygonShape polygon;
        float extent = 0;
        if (s.circle) {
            // Written as a negation so that a NaN radius is skipped too.
            if (!(s.radius > 0)) continue;
            circle.m_p = B2(s.center);
            circle.m_radius = s.radius;
            def.shape = &circle;
            extent = 2 * s.radius;
        } else {
            if (!MakePolygon(s.points, polygon)) continue;
            def.shape = &polygon;
            float minX = s.points[0].x, maxX = minX, minY = s.points[0].y, maxY = minY;
            for (auto& p : s.points) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            // The shorter side of the corners' bounding box in body space: a 4 by 0.2 plank gives
            // 0.2. The smallest value over all fixtures sets how densely touched samples a moving
            // pair.
            extent = std::min(maxX - minX, maxY - minY);
        }
        // CreateFixture copies the shape, so the local circle and polygon may go out of scope.
        c->fixtures_.push_back(c->body_->CreateFixture(&def));
        minExtent = haveExtent ? std::min(minExtent, extent) : extent;
        haveExtent = true;
    }
    c->minExtent_ = minExtent;
    c->builtTrigger_ = c->isTrigger;
    if (c->boundRb_) c->boundRb_->ApplyMass();
    if (inGrid)
        PlaceInGrid(c);
    else
        grid_->Remove(c);
}

// Collects the raw inputs of the outline, so Sync can tell that nothing changed without working
// out any shape. The collider must be bound first, because bodyObject depends on the rigidbody it
// is on.
void PhysicsWorld::ShapeSource(const Collider2D* c, std::vector<float>& out) {
    out.clear();
    // The layer does not affect the outline, but it is in the list so that a change of layer gets
    // past the early exit in Sync and updates the fixture filters.
    out.insert(out.end(),
               {c->isTrigger ? 1.0f : 0.0f, static_cast<float>(c->gameObject()->layer), c->offset.x, c->offset.y});
    c->AppendShapeSource(out);
    // The turns and scales up the whole chain; the places only below the
    // body's object (a body of its own follows its object's place, so its
    // shapes do not depend on where it is).
    const GameObject* bodyObject = c->bodyObject();
    bool belowBody = true;
    for (const GameObject* g = c->gameObject(); g; g = g->parent()) {
        // Checked before the numbers are written, so the body's own object gives its turn and
        // scale but not its place. For a collider on a child of the rigidbody's object, the child
        // adds five numbers and the parent three.
        if (g == bodyObject) belowBody = false;
        const Transform& t = g->transform();
        out.insert(out.end(), {t.localRotation, t.localScale.x, t.localScale.y});
        if (belowBody) out.insert(out.end(), {t.localPosition.x, t.localPosition.y});
    }
}

void PhysicsWorld::SyncTransforms() { Sync(true); }

// Works in three passes whose order matters: colliders get bodies, bodies move to their objects,
// and then shapes are worked out relative to the moved bodies. With `shapes` false the last pass
// handles only colliders that have none yet.
void PhysicsWorld::Sync(bool shapes) {
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (c->dirty_ || !c->body_) Bind(c);
    }
    for (b2Body* body : bodyOrder_) {
        BodyInfo& info = *reinterpret_cast<BodyInfo*>(body->GetUserData().pointer);
        GameObject* owner = info.owner.get();
        if (!owner) continue;
        const Vector3 p = owner->transform().position();
        const float angle = owner->transform().rotation() * kDegToRad;
        // Compares with the last agreed pose, not with the body, so only a move made through the
        // transform counts; motion from physics was recorded in lastPos by Step. The tolerance
        // absorbs rounding between degrees and radians and between local and world places.
        if (!Close(p.x, info.lastPos.x) || !Close(p.y, info.lastPos.y) || !Close(angle, info.lastAngle)) {
            body->SetTransform({p.x, p.y}, angle);
            info.lastPos = {p.x, p.y};
            info.lastAngle = angle;
            // SetTransform does not wake a sleeping body, and one that was moved may have lost its
            // support.
            body->SetAwake(true);
            // The grid does not follow Box2D's bodies by itself, so its box has to be refreshed
            // with each move.
            if (info.own && info.own->gridEntry_ >= 0) PlaceInGrid(info.own);
        }
    }
    ShapeList& local = syncShapes_;
    std::vector<float>& key = syncKey_;
    std::vector<float>& source = syncSource_;
    for (Collider2D* c : colliders_) {
        if (!shapes && !c->builtKey_.empty()) continue;  // a query builds only new colliders
        // Nothing the shapes are made from has changed since they were last
        // looked at: they stay.
        ShapeSource(c, source);
        if (!c->builtKey_.empty() && SameBits(source, c->sourceKey_)) continue;
        // Stored even if the shapes turn out the same, so the exact comparison can skip this
        // collider next time.
        c->sourceKey_ = source;
        // An object moved to another layer since its shapes were built.
        const int layer = c->gameObject()->layer;
        bool layerChanged = false;
        for (b2Fixture* f : c->fixtures_)
            if (LayerBitOf(f) != LayerBit(layer)) {
                // Box2D also checks the body's existing contacts against the filter again after
                // this, so solid contacts follow the new layer.
                f->SetFilterData(LayerFilter(layer));
                layerChanged = true;
            }
        // The grid files entries by layer, so a new layer means a new place even when the box is
        // unchanged.
        if (layerChanged && c->gridEntry_ >= 0) PlaceInGrid(c);
        LocalShapes(c, local);
        Flatten(local, c->isTrigger, key);
        if (!SameKey(key, c->builtKey_)) {
            RebuildShapes(c, local);
            // The key holds at least the trigger flag, so it is not empty even for a collider
            // without a usable shape, and that collider is not taken for a new one each time.
            c->builtKey_ = key;
        }
    }
}

// ---- stepping ---------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    Sync(true);
    // With a step of zero Box2D does not run, but transforms are still taken over and triggers
    // still looked for.
    if (dt > 0) world_->Step(dt, velocityIterations, positionIterations);
    for (b2Body* body : bodyOrder_) {
        BodyInfo& info = *reinterpret_cast<BodyInfo*>(body->GetUserData().pointer);
        // Static bodies do not move by themselves, and Sync has already recorded their poses.
        if (body->GetType() != b2_staticBody) {
            GameObject* owner = info.owner.get();
            const b2Vec2 p = body->GetPosition();
            const float a = body->GetAngle();
            if (owner && (p.x != info.lastPos.x || p.y != info.lastPos.y || a != info.lastAngle)) {
                Transform& t = owner->transform();
                // Box2D knows no depth, so the object keeps its own z.
                t.SetPosition({p.x, p.y, t.position().z});
                t.SetRotation(a * kRadToDeg);
            }
            // Records the pose just written to the object, so the next Sync does not take it for a
            // move by the game and set the body again.
            info.lastPos = V2(p);
            info.lastAngle = a;
        }
    }
    DetectTriggers();
    // Has to follow DetectTriggers, which reads these values as the start of the step. They are
    // separate from lastPos because Sync updates that one earlier: a move made through the
    // transform is thereby swept as well.
    for (b2Body* body : bodyOrder_) {
        BodyInfo& info = *reinterpret_cast<BodyInfo*>(body->GetUserData().pointer);
        info.sweepFrom = V2(body->GetPosition());
        info.sweepAngle = body->GetAngle();
    }
}

// Picks a power of two at least twice the expected count, so that `mask` can stand in for a
// remainder: 100 expected keys need 200 slots and get 256. A larger table from an earlier step is
// kept and only cleared.
void PhysicsWorld::PairSet::Reset(size_t expected) {
    size_t size = 64;
    while (size < expected * 2) size *= 2;
    if (slots.size() < size) slots.resize(size);
    std::fill(slots.begin(), slots.end(), 0);
    mask = slots.size() - 1;
    count = 0;
}

// Returns true only the first time a key is seen since Reset. A collision moves on to the next
// slot, and the search comes to an end because the table is at most half full. A key of 0 must not
// be passed, as it marks an empty slot.
bool PhysicsWorld::PairSet::Insert(uint64_t key) {
    for (size_t i = (key * 0x9E3779B97F4A7C15ull >> 20) & mask;; i = (i + 1) & mask) {
        if (slots[i] == key) return false;
        if (slots[i] == 0) {
            slots[i] = key;
            break;
        }
    }
    // Grow at half full, keeping what is in.
    if (++count * 2 > slots.size()) {
        std::vector<uint64_t> old = std::move(slots);
        slots.assign(old.size() * 2, 0);
        mask = slots.size() - 1;
        // The nested inserts count the keys again. They cannot trigger another growth, because the
        // doubled table is only about a quarter full.
        count = 0;
        for (uint64_t k : old)
            if (k) Insert(k);
    }
    return true;
}

namespace {
// Bodies that moved less than this along each axis in a step count as slow:
// queries reach them by widening the searched box by this much.
constexpr float kSlowMove = 0.1f;
}  // namespace

// Finds the pairs that touched at some time in the step, compares them with pairs_ and queues the
// changes. It calls no handlers itself, so the collider list and the grid stay unchanged while
// they are being searched.
void PhysicsWorld::DetectTriggers() {
    auto& found = found_;  // sorted by pair key below
    found.clear();
    // Two triggers find each other from both sides, and a collider with several fixtures is met
    // several times; this set makes the costly test run once per pair.
    tested_.Reset(colliders_.size() * 2);

    auto infoOf = [](const Collider2D* c) {
        return reinterpret_cast<const BodyInfo*>(c->body_->GetUserData().pointer);
    };
    // Where each body was at the end of the last step.
    auto fromOf = [&infoOf](const Collider2D* c) {
        b2Transform xf = c->body_->GetTransform();
        if (const BodyInfo* info = infoOf(c)) xf.Set(B2(info->sweepFrom), info->sweepAngle);
        return xf;
    };
    // The pose at fraction s of the step, place and angle in a straight line: a body going from x
    // = 0 to x = 4 is at 1 for s = 0.25.
    auto poseAt = [&infoOf](const Collider2D* c, float s) {
        b2Transform xf = c->body_->GetTransform();
        const BodyInfo* kept = infoOf(c);
        if (!kept || s >= 1) return xf;
        const BodyInfo& info = *kept;
        const b2Vec2 from = B2(info.sweepFrom);
        const b2Vec2 to = xf.p;
        const float angle = info.sweepAngle + (c->body_->GetAngle() - info.sweepAngle) * s;
        xf.Set(from + s * (to - from), angle);
        return xf;
    };
    // The body's motion over the step, turning about its origin as poseAt does.
    auto sweepOf = [&infoOf](const Collider2D* c) {
        b2Sweep sw;
        // A sweep turns about this local point. Zero makes it the body's origin, so the positions
        // used below are body positions and not centres of mass.
        sw.localCenter.SetZero();
        sw.c = c->body_->GetPosition();
        sw.a = c->body_->GetAngle();
        sw.c0 = sw.c;
        sw.a0 = sw.a;
        if (const BodyInfo* info = infoOf(c)) {
            sw.c0 = B2(info->sweepFrom);
            sw.a0 = info->sweepAngle;
        }
        sw.alpha0 = 0;
        return sw;
    };
    // Covers the start and end poses. For a body that only slides this holds every pose between as
    // well; for one that turns, a corner may swing outside.
    auto sweptBox = [](b2Fixture* f, const b2Transform& from, const b2Transform& to) {
        b2AABB a, b;
        f->GetShape()->ComputeAABB(&a, to, 0);
        f->GetShape()->ComputeAABB(&b, from, 0);
        return Union(a, b);
    };
    // Whether the body's angle changed in the step.
    auto turnedOf = [&infoOf](const Collider2D* c) {
        const BodyInfo* info = infoOf(c);
        return info && info->sweepAngle != c->body_->GetAngle();
    };
    // Turning counts as fast too, since widening a box by kSlowMove is meant for small shifts and
    // not for swinging corners.
    auto isFast = [](const b2Transform& from, const b2Transform& to) {
        return std::abs(to.p.x - from.p.x) > kSlowMove || std::abs(to.p.y - from.p.y) > kSlowMove ||
               std::abs(to.q.s - from.q.s) > 1e-4f || std::abs(to.q.c - from.q.c) > 1e-4f;
    };

    // Whether the pair touched at any time in the step (and at its end).
    auto touched = [&](Collider2D* A, Collider2D* B, bool& atEnd) {
        const b2Transform endA = A->body_->GetTransform(), endB = B->body_->GetTransform();
        const b2Transform fromA = fromOf(A), fromB = fromOf(B);
        // Bodies that only slid (no turn) keep every pose of the step inside
        // the box around where they started and ended, so when no two of
        // those boxes meet, no test below can find a touch: skip them.
        if (!turnedOf(A) && !turnedOf(B)) {
            bool near = false;
            for (b2Fixture* f1 : A->fixtures_) {
                const b2AABB boxA = sweptBox(f1, fromA, endA);
                for (b2Fixture* f2 : B->fixtures_)
                    if (Near(boxA, sweptBox(f2, fromB, endB))) near = true;
            }
            if (!near) {
                atEnd = false;
                return false;
            }
        }
        auto overlapAt = [&](const b2Transform& xa, const b2Transform& xb) {
            for (b2Fixture* f1 : A->fixtures_)
                for (b2Fixture* f2 : B->fixtures_)
                    if (b2TestOverlap(f1->GetShape(), 0, f2->GetShape(), 0, xa, xb)) return true;
            return false;
        };
        atEnd = overlapAt(endA, endB);
        if (atEnd) return true;
        // The motion of one relative to the other, against the smaller shape.
        const b2Vec2 rel = (endB.p - fromB.p) - (endA.p - fromA.p);
        // Any turn is enough to go on, because shapes can sweep through each other without their
        // origins moving.
        const bool turned =
            fromA.q.s != endA.q.s || fromA.q.c != endA.q.c || fromB.q.s != endB.q.s || fromB.q.c != endB.q.c;
        // With no relative motion and no turn, the end pose just tested stands for the whole step.
        if (rel.Length() <= 0 && !turned) return false;
        const float extent = std::min(A->minExtent_, B->minExtent_);
        // The number of pieces for which one piece is at most half the smaller extent. A relative
        // path of 3 against an extent of 0.5 gives 3 / 0.25 = 12. An extent of 0 leaves sampling
        // out and goes to the time of impact.
        const float need = extent > 0 ? std::ceil(rel.Length() / (0.5f * extent)) : 0;
        if (extent > 0 && need <= static_cast<float>(std::max(1, maxSweepSamples))) {
            // Few enough points that every spot the smaller shape passes is tested.
            const int samples = std::max(1, static_cast<int>(need));
            // The start pose belongs to the last step and the end pose was tested above, so only
            // the points between are left: 12 pieces test 1/12 to 11/12.
            for (int i = 1; i < samples; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(samples);
                if (overlapAt(poseAt(A, t), poseAt(B, t))) return true;
            }
            return false;
        }
        // A long way against a thin shape: the exact time of impact.
        const b2Sweep sa = sweepOf(A), sb = sweepOf(B);
        for (b2Fixture* f1 : A->fixtures_) {
            for (b2Fixture* f2 : B->fixtures_) {
                b2TOIInput in;
                in.proxyA.Set(f1->GetShape(), 0);
                in.proxyB.Set(f2->GetShape(), 0);
                in.sweepA = sa;
                in.sweepB = sb;
                in.tMax = 1;
                b2TOIOutput out;
                b2TimeOfImpact(&out, &in);
                // Overlapped means that the shapes already met at the start of the sweep, which
                // counts as a touch like any other.
                if (out.state == b2TOIOutput::e_touching || out.state == b2TOIOutput::e_overlapped) return true;
                if (out.state == b2TOIOutput::e_failed || out.state == b2TOIOutput::e_unknown) {
                    // When Box2D gives no answer, 1023 evenly spaced poses are tried instead.
                    for (int i = 1; i < 1024; ++i) {
                        const float t = static_cast<float>(i) / 1024;
                        if (b2TestOverlap(f1->GetShape(), 0, f2->GetShape(), 0, poseAt(A, t), poseAt(B, t)))
                            return true;
                    }
                }
            }
        }
        return false;
    };

    // Fast movers keep their swept boxes in a list of their own for this
    // step, sorted by their left edge and widened by the margin a broadphase
    // leaf gets (the box test is the broadphase's own); everything else is
    // found in the world at its place now, with the searched box widened by
    // what a slow mover can have moved.
    fastBoxes_.clear();
    fastUnordered_.clear();
    float fastWidth = 0;
    for (Collider2D* c : colliders_) {
        if (!c->body_ || c->fixtures_.empty()) continue;
        const b2Transform from = fromOf(c), to = c->body_->GetTransform();
        if (!isFast(from, to)) continue;
        for (b2Fixture* f : c->fixtures_) {
            const b2AABB box = sweptBox(f, from, to);
            const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
            const b2Vec2 lower = box.lowerBound - r, upper = box.upperBound + r;
            const FastBox entry{lower.x, lower.y, upper.x, upper.y, f};
            // NaN has no place in a sorted order and would break std::sort, so such boxes go to a
            // list that is tested against each search.
            if (std::isnan(lower.x) || std::isnan(upper.x)) {
                fastUnordered_.push_back(entry);
                continue;
            }
            fastWidth = std::max(fastWidth, upper.x - lower.x);
            fastBoxes_.push_back(entry);
        }
    }
    std::sort(fastBoxes_.begin(), fastBoxes_.end(),
              [](const FastBox& x, const FastBox& y) { return x.lowerX < y.lowerX; });
    auto fastMeeting = [&](const b2AABB& box, auto&& fn) {
        auto test = [&](const FastBox& e) {
            b2AABB kept;
            kept.lowerBound = {e.lowerX, e.lowerY};
            kept.upperBound = {e.upperX, e.upperY};
            if (b2TestOverlap(kept, box)) fn(e.fixture);
        };
        // A box that starts further left than the widest one reaches cannot
        // meet it (worked out in double, with room for the float widths).
        const double from = static_cast<double>(box.lowerBound.x) - static_cast<double>(fastWidth) * (1 + 1e-6) - 1e-3;
        // If the widest box is 3 and the search covers 10 to 12, the walk begins just left of 7,
        // since nothing that starts earlier can reach 10. It ends at the first box that starts
        // beyond 12.
        auto it = std::lower_bound(fastBoxes_.begin(), fastBoxes_.end(), from,
                                   [](const FastBox& e, double x) { return e.lowerX < x; });
        if (std::isnan(from)) it = fastBoxes_.begin();
        for (; it != fastBoxes_.end() && !(it->lowerX - box.upperBound.x > 0.0f); ++it) test(*it);
        for (const FastBox& e : fastUnordered_) test(e);
    };

    // Checks one candidate B for A, cheapest tests first, and records the pair if it touched. It
    // may be called repeatedly for the same pair and works on all fixtures of both colliders,
    // whichever fixture was found.
    auto consider = [&](Collider2D* A, uint32_t maskA, b2Fixture* fb) {
        ++searchCandidates_;
        if (!(LayerBitOf(fb) & maskA)) return;  // the layers do not collide
        Collider2D* B = ColliderOf(fb);
        // Colliders on one body move together and do not trigger each other.
        if (!B || B == A || !B->registered_ || !B->body_ || B->body_ == A->body_) return;
        // Two solid colliders are Box2D's business; at least one side has to be a trigger.
        if (!A->isTrigger && !B->isTrigger) return;
        if (!LayersCollide(A->gameObject()->layer, B->gameObject()->layer)) return;
        const uint64_t key = PairKey(A, B);
        // Comes after the cheap checks, so the set holds only pairs that go on to the geometric
        // test.
        if (!tested_.Insert(key)) return;
        bool atEnd = false;
        if (!touched(A, B, atEnd)) return;
        Found f;
        f.atEnd = atEnd;
        // The older collider is put first, in line with the order in PairKey, so delivery order
        // does not depend on which side found the other.
        f.a = A->id() < B->id() ? A : B;
        f.b = A->id() < B->id() ? B : A;
        found.emplace_back(key, std::move(f));
    };

    for (size_t ia = 0; ia < colliders_.size(); ++ia) {
        Collider2D* A = colliders_[ia];
        if (!A->body_ || A->fixtures_.empty()) continue;
        const b2Transform cur = A->body_->GetTransform();
        const b2Transform from = fromOf(A);
        // Triggers look for what they touch; other colliders only when they
        // moved fast enough to pass a trigger between two steps.
        if (!A->isTrigger && !isFast(from, cur)) continue;
        const uint32_t maskA = CollisionMask(A->gameObject()->layer);
        for (b2Fixture* fa : A->fixtures_) {
            b2AABB box = sweptBox(fa, from, cur);
            // The tree and the grid hold B at its end pose. A slow B was at most kSlowMove away on
            // each axis at the start, so this margin still reaches it; fast ones are found through
            // fastMeeting.
            box.lowerBound -= b2Vec2(kSlowMove, kSlowMove);
            box.upperBound += b2Vec2(kSlowMove, kSlowMove);
            // Three places are searched: Box2D's tree, the grid of triggers with bodies of their
            // own, and the swept boxes of fast movers. A collider may turn up in more than one;
            // tested_ drops the repeats.
            Query(*world_, box, [&](b2Fixture* fb) {
                consider(A, maskA, fb);
                return true;
            });
            // The grid hands out colliders, and one fixture is enough to identify B. The list
            // cannot be empty, because PlaceInGrid removes colliders without fixtures.
            grid_->Search(box, maskA, [&](Collider2D* B) { consider(A, maskA, B->fixtures_.front()); });
            fastMeeting(box, [&](b2Fixture* fb) { consider(A, maskA, fb); });
        }
    }

    // Makes the binary search below possible and the order of enters independent of the order in
    // which pairs were found.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    auto findFound = [&found](uint64_t key) {
        auto it = std::lower_bound(found.begin(), found.end(), key,
                                   [](const auto& entry, uint64_t k) { return entry.first < k; });
        return it != found.end() && it->first == key ? &it->second : nullptr;
    };
    std::vector<char>& wasPaired = wasPaired_;
    // Taken before the exits are handled. A known pair that touched during the step but is apart
    // at its end is erased below; without this record it would then look new and get a second
    // enter and exit.
    wasPaired.assign(found.size(), 0);
    for (size_t i = 0; i < found.size(); ++i) wasPaired[i] = pairs_.count(found[i].first) ? 1 : 0;

    // Exits of pairs that no longer touch.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const Found* f = findFound(it->first);
        // Touching during the step is not enough for a pair to stay: it has to touch at the end as
        // well.
        if (!f || !f->atEnd) {
            queue_.push_back({it->second.a, it->second.b, false, it->second.life});
            it = ErasePair(it);
        } else {
            ++it;
        }
    }
    // Enters of new pairs; a pair that came and went gets both.
    for (size_t i = 0; i < found.size(); ++i) {
        if (wasPaired[i]) continue;
        const uint64_t key = found[i].first;
        const Found& f = found[i].second;
        // The queued events and the kept pair share this record, so ending the pair also reaches
        // an enter still waiting in the queue.
        auto life = std::make_shared<PairLife>();
        queue_.push_back({f.a, f.b, true, life});
        // A pair still touching is kept until a later step ends it. One that only passed through
        // is not stored, and its exit goes into the queue right behind its enter.
        if (f.atEnd)
            AddPair(key, Pair{f.a, f.b, life});
        else
            queue_.push_back({f.a, f.b, false, life});
    }
    found.clear();
}

// ---- delivery ---------------------------------------------------------------

void PhysicsWorld::Deliver(Collider2D* side, Collider2D* other, bool enter, PairLife* life) {
    GameObject* objects[2] = {side->gameObject(), side->bodyObject()};
    // When the collider sits on the body's own object, that object must hear of the contact only
    // once.
    if (objects[1] == objects[0]) objects[1] = nullptr;
    // A handler may destroy either object, so the checks between calls go through references that
    // can tell.
    Ref<Collider2D> otherRef(other);
    for (GameObject* g : objects) {
        if (!g) continue;
        Ref<GameObject> obj(g);
        // Most objects that touch have no handler (an enemy's body, a wall):
        // they only get the checks the loop below would make.
        bool anyHandler = false;
        for (auto& c : g->components())
            if (ComponentAs<ITriggerHandler>(c.get())) anyHandler = true;
        if (!anyHandler) {
            if (g->components().empty()) continue;
            if (!obj || !obj->activeInHierarchy() || !otherRef) return;
            if (life && life->ended) return;
            continue;
        }
        // The list is copied because a handler may add or remove components while it is being
        // walked.
        std::vector<Ref<Component>> comps;
        for (auto& c : g->components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            if (!obj || !obj->activeInHierarchy() || !otherRef) return;
            // The pair ended inside an earlier handler of its enter: the rest
            // of the enter is dropped (those that got it have had their exit).
            if (life && life->ended) return;
            Component* comp = r.get();
            auto* handler = ComponentAs<ITriggerHandler>(comp);
            if (!handler) continue;
            if (enter) {
                // Noted before the call, so a handler that disables its own collider during the
                // enter is among those that get the exit.
                if (life) life->entered.push_back({r, otherRef});
                handler->OnTriggerEnter2D(other);
            } else {
                handler->OnTriggerExit2D(other);
            }
        }
    }
}

void PhysicsWorld::Send(const Event& e) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b) return;
    // Only an enter can be cut short by the pair's end; an exit is sent with its pair already
    // marked as ended.
    PairLife* life = e.enter ? e.life.get() : nullptr;
    Deliver(a, b, e.enter, life);
    if (life && life->ended) return;
    // The references are read again, because handlers on the first side may have destroyed either
    // collider.
    if ((a = e.a.get()) && (b = e.b.get())) Deliver(b, a, e.enter, life);
}

void PhysicsWorld::EndDuringEnter(PairLife& life) {
    // Exits go to exactly the handlers that have had the enter, in order.
    auto entered = std::move(life.entered);
    // The list is taken over before any handler runs, so nothing called below can change the one
    // being walked.
    life.entered.clear();
    for (auto& [handlerRef, otherRef] : entered) {
        Component* comp = handlerRef.get();
        Collider2D* other = otherRef.get();
        if (!comp || !other || !comp->gameObject() || !comp->gameObject()->activeInHierarchy()) continue;
        if (auto* handler = ComponentAs<ITriggerHandler>(comp)) handler->OnTriggerExit2D(other);
    }
}

void PhysicsWorld::DeliverTriggers() {
    if (queue_.empty()) return;
    // The queue is emptied first, so events queued while handlers run wait for the next delivery.
    std::vector<Event> events = std::move(queue_);
    queue_.clear();
    for (auto& e : events) {
        if (e.life) {
            if (e.life->ended) continue;  // ended by a disable (exit already sent, or enter never was)
            if (e.enter) {
                // Both flags are set before sending, because RemoveCollider reads them if a
                // handler disables a collider in the middle of the enter.
                e.life->enterDelivered = true;
                e.life->delivering = true;
                Send(e);
                e.life->delivering = false;
                // The list served only to undo a half-delivered enter; from here on an exit goes
                // to both sides in full.
                e.life->entered.clear();
                continue;
            }
            e.life->ended = true;
            if (!e.life->enterDelivered) continue;
        }
        Send(e);
    }
}

// Answers from the pairs kept by the last detection, so it knows trigger contacts only and moves
// nothing to find out. Null on either side gives false.
bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    return pairs_.count(PairKey(a, b)) > 0;
}

// ---- queries ----------------------------------------------------------------

std::vector<Collider2D*> PhysicsWorld::OverlapShapes(const std::vector<ColliderShape>& shapes, LayerMask mask) {
    Sync(false);
    // Shared by all shapes of the query, so a body touched by several of them, or through several
    // colliders, is reported once, by its matching collider with the lowest id: of 4 and 9, it
    // gives 4.
    std::map<GameObject*, Collider2D*> byBody;
    // The query's outlines are already in world space, so they need no transform of their own.
    b2Transform identity;
    identity.SetIdentity();
    for (auto& s : shapes) {
        QueryShape q = ToQuery(s);
        if (!q.valid) continue;
        b2AABB box;
        q.shape()->ComputeAABB(&box, identity, 0);
        auto visit = [&](b2Fixture* f) {
            Collider2D* c = ColliderOf(f);
            if (!c || !c->registered_) return true;
            if (!(mask & PhysicsLayers::Bit(c->gameObject()->layer))) return true;
            GameObject* owner = c->bodyObject();
            auto it = byBody.find(owner);
            // A collider that could not replace the one already found is skipped before the exact
            // test.
            if (it != byBody.end() && it->second->id() <= c->id()) return true;
            if (b2TestOverlap(q.shape(), 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
                byBody[owner] = c;
            return true;
        };
        Query(*world_, box, visit);
        // Triggers with bodies of their own have no leaves in Box2D's tree, so they are found only
        // here.
        grid_->Search(box, mask, [&](Collider2D* c) {
            for (b2Fixture* f : c->fixtures_) visit(f);
        });
    }
    std::vector<Collider2D*> out;
    out.reserve(byBody.size());
    for (auto& [owner, c] : byBody) out.push_back(c);
    // The map is ordered by pointer, which can differ between runs; ids give the result a
    // repeatable order.
    std::sort(out.begin(), out.end(), [](const Collider2D* x, const Collider2D* y) { return x->id() < y->id(); });
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, LayerMask mask) {
    ColliderShape s;
    s.circle = true;
    s.center = center;
    s.radius = radius;
    return OverlapShapes({s}, mask);
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 center, float radius, LayerMask mask) {
    auto all = OverlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask) {
    const float a = angleDegrees * kDegToRad;
    const float c = std::cos(a), s = std::sin(a);
    const float hx = size.x / 2, hy = size.y / 2;
    ColliderShape box;
    // Turns each corner about the middle and then shifts it. In a 2 by 1 box turned by 90 degrees,
    // the corner (1, -0.5) lands at (0.5, 1) from the centre.
    for (Vector2 p : {Vector2{-hx, -hy}, Vector2{hx, -hy}, Vector2{hx, hy}, Vector2{-hx, hy}})
        box.points.push_back({center.x + p.x * c - p.y * s, center.y + p.x * s + p.y * c});
    return OverlapShapes({box}, mask);
}

Collider2D* PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask) {
    auto all = OverlapBoxAll(center, size, angleDegrees, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCapsuleAll(Vector2 center, Vector2 size, CapsuleDirection direction,
                                                         float angleDegrees, LayerMask mask) {
    std::vector<ColliderShape> shapes;
    // Gives up to three overlapping pieces; OverlapShapes merges their hits by body.
    CapsuleCollider2D::Outline(center, size, direction, angleDegrees, shapes);
    return OverlapShapes(shapes, mask);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point, LayerMask mask) {
    Sync(false);
    std::map<GameObject*, Collider2D*> byBody;
    b2AABB box;
    // The searches take boxes, so the point gets a tiny one. It only collects candidates;
    // TestPoint decides with the exact point.
    box.lowerBound = {point.x - 1e-4f, point.y - 1e-4f};
    box.upperBound = {point.x + 1e-4f, point.y + 1e-4f};
    auto visit = [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (!c || !c->registered_) return true;
        if (!(mask & PhysicsLayers::Bit(c->gameObject()->layer))) return true;
        if (!f->TestPoint(B2(point))) return true;
        GameObject* owner = c->bodyObject();
        auto it = byBody.find(owner);
        // Keeps the lowest id per body, as OverlapShapes does, so point and shape queries choose
        // the same way.
        if (it == byBody.end() || c->id() < it->second->id()) byBody[owner] = c;
        return true;
    };
    Query(*world_, box, visit);
    grid_->Search(box, mask, [&](Collider2D* c) {
        for (b2Fixture* f : c->fixtures_) visit(f);
    });
    std::vector<Collider2D*> out;
    for (auto& [owner, c] : byBody) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Collider2D* x, const Collider2D* y) { return x->id() < y->id(); });
    return out;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, LayerMask mask) {
    auto all = OverlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine

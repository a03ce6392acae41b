/*
 * Keeps a rigidbody's settings in its own fields and copies them to a Box2D body while there is
 * one. Setters work with or without a body: they store the value, and ApplySettings later writes
 * the whole set to the body. Velocities wait in the pending fields until then, while forces and
 * torques without a body are dropped. Degrees are turned into Box2D's radians here, in both
 * directions.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // The world holds plain pointers to its rigidbodies, so one destroyed while still registered
    // has to take itself out.
    if (world_ && registered_) world_->RemoveRigidbody(this);
}

void Rigidbody2D::OnEnable() {
    if (Engine* e = Engine::Current()) PhysicsWorld::Of(*e).AddRigidbody(this);
}

void Rigidbody2D::OnDisable() {
    // Read before the removal, because velocity() and angularVelocity() need the body; the saved
    // values wait for ApplySettings to put them on a next body.
    if (body_) {
        pendingVelocity_ = velocity();
        pendingAngular_ = angularVelocity();
    }
    if (world_) world_->RemoveRigidbody(this);
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    // Freezing makes a dynamic body kinematic, so forces and collisions cannot move it. type_
    // keeps the chosen type, which comes back on release.
    const b2BodyType type = freezeAll_ && type_ != BodyType::Static ? b2_kinematicBody : ToB2(type_);
    if (body_->GetType() != type) body_->SetType(type);
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetFixedRotation(freezeRotation_);
    body_->SetBullet(bullet_);
    // Pending velocities are left alone while frozen, so ones set before the body existed can
    // still take effect on release; the motion the body itself had is lost.
    if (freezeAll_) {
        body_->SetLinearVelocity({0, 0});
        body_->SetAngularVelocity(0);
    } else if (pendingVelocity_.x != 0 || pendingVelocity_.y != 0 || pendingAngular_ != 0) {
        body_->SetLinearVelocity({pendingVelocity_.x, pendingVelocity_.y});
        body_->SetAngularVelocity(pendingAngular_ * kDegToRad);
        // Cleared once used, or a later settings change would bring back an old velocity.
        pendingVelocity_ = {};
        pendingAngular_ = 0;
    }
    // Comes last because Box2D works out the mass from density again when the type or the fixed
    // rotation changes, which would undo a mass set earlier.
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the density mass, so repeated calls do not scale an already scaled value.
    body_->ResetMassData();
    // A mass of zero or less leaves the density mass in place, as auto mass does.
    if (autoMass_ || mass_ <= 0) return;
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass <= 0) return;
    const float scale = mass_ / md.mass;
    // Box2D gives the inertia about the body's origin, but only the part about the centre of mass
    // scales with mass alone here, so the offset part is taken off and added back for the new
    // mass. With mass 4, centre (1, 0) and inertia 6, the centre part is 2; for a new mass of 1 it
    // becomes 0.5, plus 1 for the offset, so 1.5.
    const float offset = b2Dot(md.center, md.center);
    const float aboutCenter = md.I - md.mass * offset;
    md.I = aboutCenter * scale + mass_ * offset;
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    type_ = type;
    ApplySettings();
}
void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}
float Rigidbody2D::mass() const {
    // Box2D reports 0 for static and kinematic bodies, so a frozen body with auto mass reads 0
    // too.
    if (body_ && autoMass_) return body_->GetMass();
    return mass_;
}
void Rigidbody2D::SetMass(float m) {
    mass_ = m;
    ApplyMass();
}
void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    autoMass_ = autoMass;
    ApplyMass();
}
void Rigidbody2D::SetDrag(float d) {
    drag_ = d;
    if (body_) body_->SetLinearDamping(d);
}
void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}
void Rigidbody2D::SetFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (body_) body_->SetFixedRotation(f);
}
void Rigidbody2D::SetFreezeAll(bool f) {
    freezeAll_ = f;
    ApplySettings();
}
void Rigidbody2D::SetBullet(bool b) {
    bullet_ = b;
    if (body_) body_->SetBullet(b);
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    // A velocity set while the body is frozen is dropped, not kept for the release.
    if (freezeAll_) return;
    body_->SetLinearVelocity({v.x, v.y});
    if (v.x != 0 || v.y != 0) body_->SetAwake(true);
}
float Rigidbody2D::angularVelocity() const {
    if (!body_) return pendingAngular_;
    return body_->GetAngularVelocity() * kRadToDeg;
}
void Rigidbody2D::SetAngularVelocity(float dps) {
    if (!body_) {
        pendingAngular_ = dps;
        return;
    }
    if (freezeAll_) return;
    body_->SetAngularVelocity(dps * kDegToRad);
    if (dps != 0) body_->SetAwake(true);
}

// A force acts over the next step, an impulse at once: on a mass of 2, a force of 10 over a 0.02 s
// step adds 0.1 to the speed before damping, an impulse of 10 adds 5. Both wake the body.
void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
    if (!body_ || freezeAll_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({f.x, f.y}, true);
    else
        body_->ApplyForceToCenter({f.x, f.y}, true);
}
void Rigidbody2D::AddForceAtPosition(Vector2 f, Vector2 p, ForceMode2D mode) {
    if (!body_ || freezeAll_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse({f.x, f.y}, {p.x, p.y}, true);
    else
        body_->ApplyForce({f.x, f.y}, {p.x, p.y}, true);
}
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || freezeAll_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return gameObject()->transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}
float Rigidbody2D::rotation() const {
    if (!body_) return gameObject()->transform().rotation();
    // Box2D does not wrap the angle, so two full turns read as 720.
    return body_->GetAngle() * kRadToDeg;
}
void Rigidbody2D::SetRotation(float degrees) {
    // The transform leads; the body follows at the next step or query.
    gameObject()->transform().SetRotation(degrees);
    // Turning the body here as well lets rotation() give the new angle straight away.
    if (body_) body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
}
void Rigidbody2D::MovePosition(Vector2 p) {
    Transform& t = gameObject()->transform();
    // Keeps the object's z, which the physics does not know. Transform and body are both set, so
    // position() agrees at once; this is a jump, not a sweep.
    t.SetPosition({p.x, p.y, t.position().z});
    if (body_) body_->SetTransform({p.x, p.y}, body_->GetAngle());
}

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    // Box2D zeroes a body's velocities and forces when it is put to sleep, so waking it does not
    // resume the old movement.
    if (body_) body_->SetAwake(false);
}

}  // namespace engine

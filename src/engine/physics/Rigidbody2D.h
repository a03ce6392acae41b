#pragma once
// A Box2D body for the object and the colliders on it and below it.
//
//  - Dynamic: moved by the simulation (gravity times gravityScale, forces,
//    collisions); its object's position and rotation follow after each step.
//  - Kinematic: moved by its object's transform (and by its velocity, if
//    one is set); pushes dynamic bodies, is not pushed.
//  - Static: does not move by itself; moving the object moves it.
//
// Moving the object's transform by hand teleports any body to it at the next
// step. Angles are degrees counter-clockwise; angular velocity is degrees per
// second. Mass is `mass` (default 1) spread like the colliders' area unless
// useAutoMass, which takes it from their density.
#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return autoMass_; }
    void SetUseAutoMass(bool autoMass);
    // Linear and angular damping.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Holds the body where it is (no movement from forces or velocity) until released.
    bool freezeAll() const { return freezeAll_; }
    void SetFreezeAll(bool freeze);
    // Continuous collision against other moving bodies (fast small movers).
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Torque (Impulse: a change of angular momentum at once).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vector2 position() const;
    float rotation() const;  // degrees
    void SetRotation(float degrees);
    void MovePosition(Vector2 position);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplySettings();
    void ApplyMass();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool registered_ = false;
    BodyType type_ = BodyType::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool autoMass_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool freezeAll_ = false;
    bool bullet_ = false;
    // Velocities set before the body exists.
    Vector2 pendingVelocity_{};
    float pendingAngular_ = 0;
};

}  // namespace engine

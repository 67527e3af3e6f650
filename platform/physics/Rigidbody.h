#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Transient.h"

namespace engine {

class PhysicsWorld3D;

// The engine's numbering.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// A 3D rigid body for the park and for broken debris: it integrates gravity, forces and its
// velocity once per fixed step and moves its transform; kinematic bodies are moved by code
// only. There is no collision response: bodies report contacts and triggers but pass through
// each other (a body with gravity falls through the ground). Angular velocity is in radians
// per second.
class Rigidbody final : public Component {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on) { useGravity_ = on; }
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);

    Vector3 velocity() const { return velocity_; }
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vector3 v);

    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    void MovePosition(Vector3 p) { setPosition(p); }
    void MoveRotation(Quaternion q) { setRotation(q); }

    // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    // Ignored by kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly from full `force` at the centre to
    // nothing at `radius` (radius 0: full force at any distance), with no upward lift.
    // Distances are measured to the body's position.
    void AddExplosionForce(float force, Vector3 position, float radius,
                           ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld3D;
    friend class PhysicsTypes;

    struct State {
        PhysicsWorld3D* world = nullptr;
        Vector3 force;  // accumulated for the next step, as an acceleration
        Vector3 torque;
    };

    void Integrate(Vector3 gravity, float dt);
    // An editor value of 0 or less (a bad template) counts as 1.
    float SafeMass() const { return mass_ > 0.0f ? mass_ : 1.0f; }

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Transient<State> state_;
};

}  // namespace engine

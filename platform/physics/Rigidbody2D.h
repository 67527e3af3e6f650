#pragma once
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Transient.h"

namespace engine {

class PhysicsWorld2D;

// Editor values are these integers (or the names "Dynamic", "Kinematic", "Static").
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A 2D rigid body: makes its object and the colliders on it and below it move as one body in
// the 2D world (x-y plane). Dynamic bodies fall, take forces and contacts; kinematic bodies
// move only by their own velocity (and by code moving their transform) and push dynamic bodies
// without being pushed back; static bodies stay where their transform is.
//
// The body joins the world when the component is enabled on an active object and leaves it when
// disabled, deactivated or destroyed; `simulated` = false takes it out while keeping its state.
// Angles are in degrees and angular velocities in degrees per second.
class Rigidbody2D final : public Component {
  public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other) = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool on) {
        setBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    float mass() const { return mass_; }
    void setMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; }  // linear damping
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);

    Vector2 velocity() const;
    void setVelocity(Vector2 velocity);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // The body's pose; setting it moves body and transform at once (a teleport).
    Vector2 position() const;
    void setPosition(Vector2 position);
    float rotation() const;
    void setRotation(float degrees);

    // Moves the body to the target during the next step, sweeping through what lies between
    // (kinematic bodies push what they meet); dynamic bodies are placed there directly.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld2D;
    friend class ContactDispatch2D;
    friend class PhysicsTypes;

    struct State {
        PhysicsWorld2D* world = nullptr;  // set while registered
        std::unique_ptr<Body2D> body;
        std::optional<Vector2> movePosition;
        std::optional<float> moveRotation;  // radians
        bool swept = false;                 // moved towards a target during the current step
        bool carried = false;  // ... because code moved its transform (a moving parent)
        bool massDirty = false;
        Vector2 ownVelocity;  // a kinematic body's velocity outside of sweeps
        float ownAngularVelocity = 0.0f;
    };

    // The live body, creating it first when the body joined the world since the last step.
    Body2D* LiveBody() const;
    void ApplySettings();
    void ApplyMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vector2 velocity_;              // kept while the body is not in the world
    float angularVelocity_ = 0.0f;  // degrees per second, likewise
    Transient<State> state_;
};

}  // namespace engine

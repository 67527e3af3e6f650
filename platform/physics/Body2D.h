#pragma once
#include "platform/math/Vector2.h"
#include "platform/physics/Pose2D.h"

class b2Body;
class b2World;

namespace engine {

class Component;
class Transform;

// A Box2D body that mirrors the transform of the component owning it: the body of a
// Rigidbody2D, or the static body of a collider without one. Owns the b2Body (destroyed with
// this object, together with its fixtures; callers detach colliders and joints first).
class Body2D {
  public:
    enum class Kind { Dynamic, Kinematic, Static };

    Body2D(b2World& world, Component& owner, Kind kind);
    ~Body2D();
    Body2D(const Body2D&) = delete;
    Body2D& operator=(const Body2D&) = delete;

    b2Body& body() const { return *body_; }
    Component& owner() const { return *owner_; }
    Transform& transform() const;
    Kind kind() const { return kind_; }
    void setKind(Kind kind);

    static Pose2D ReadPose(const Transform& transform);
    Pose2D ReadPose() const { return ReadPose(transform()); }

    // The transform pose last read into or written from the body: code moved the transform
    // when it reads differently now.
    const Pose2D& synced() const { return synced_; }
    void MarkSynced(const Pose2D& pose);

    // Puts the body where the transform is, keeping its unwound angle continuous.
    void Teleport(const Pose2D& pose);
    // Writes the body's pose into the transform (keeping z, turning only about z).
    void WriteTransform();

    // The velocity at the start of the current step (relative velocities of contacts).
    Vector2 stepStartVelocity() const { return stepStartVelocity_; }
    void CaptureStepStartVelocity();

  private:
    b2World* world_;
    Component* owner_;  // the body lives inside this component, on the same object
    b2Body* body_ = nullptr;
    Kind kind_;
    Pose2D synced_;
    Vector2 syncedBodyPosition_;    // the body's own pose at the last sync
    float syncedBodyAngle_ = 0.0f;  // unwound
    Vector2 stepStartVelocity_;
};

}  // namespace engine

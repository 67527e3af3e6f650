#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/Shape3D.h"
#include "platform/physics/Transient.h"

namespace engine {

class PhysicsWorld3D;
class Rigidbody;
struct RaycastHit;

// Base of the 3D colliders (box, sphere, capsule). A collider moves with the first Rigidbody
// on its object or above it, or stands still without one. Contacts and triggers follow the
// same rules as in 2D: a pair needs a rigidbody on one side, a collision needs a non-kinematic
// one; switching a collider off sends no exit, and switching it on over an overlap enters at
// the next step.
class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on) { isTrigger_ = on; }

    Rigidbody* attachedRigidbody() const;
    // The shape where its transform stands now.
    virtual Shape3D WorldShape() const = 0;
    Bounds bounds() const { return WorldShape().bounds(); }
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    std::uint64_t joinSerial() const { return state_->serial; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider() = default;
    Collider(const Collider&) = default;

  private:
    friend class PhysicsWorld3D;
    friend class PhysicsTypes;

    struct State {
        PhysicsWorld3D* world = nullptr;
        std::uint64_t serial = 0;
    };

    bool isTrigger_ = false;
    Transient<State> state_;
};

}  // namespace engine

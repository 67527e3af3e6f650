#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A ball around `center`; its radius scales with the largest of the object's axis scales.
class SphereCollider final : public Collider {
  public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 center() const { return center_; }
    void setCenter(Vector3 c) { center_ = c; }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }

    Shape3D WorldShape() const override;

  private:
    friend class PhysicsTypes;
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine

#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A box of `size` around `center` (both in the object's local space), turned with its object.
class BoxCollider final : public Collider {
  public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const { return center_; }
    void setCenter(Vector3 c) { center_ = c; }
    Vector3 size() const { return size_; }
    void setSize(Vector3 s) { size_ = s; }

    Shape3D WorldShape() const override;

  private:
    friend class PhysicsTypes;
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace engine

#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A capsule standing along one of its object's axes (`direction` 0 = x, 1 = y, 2 = z) around
// `center`: `height` is the whole length from tip to tip, never less than the diameter.
class CapsuleCollider final : public Collider {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    Vector3 center() const { return center_; }
    void setCenter(Vector3 c) { center_ = c; }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    float height() const { return height_; }
    void setHeight(float h) { height_ = h; }
    int direction() const { return direction_; }
    void setDirection(int axis);

    Shape3D WorldShape() const override;

  private:
    friend class PhysicsTypes;
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine

#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

// A disc. Its radius is scaled by the larger of the object's |lossy x| and |lossy y| scale and
// follows scale changes (tweens) at every step.
class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;

    float radius() const { return radius_; }
    void setRadius(float radius);

  protected:
    void CreateShapes(FixtureSink& sink) override;

  private:
    friend class PhysicsTypes;
    float radius_ = 0.5f;
};

}  // namespace engine

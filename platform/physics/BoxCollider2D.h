#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on the offset, scaled and turned with its object.
class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;

    Vector2 size() const { return size_; }
    void setSize(Vector2 size);

  protected:
    void CreateShapes(FixtureSink& sink) override;

  private:
    friend class PhysicsTypes;
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine

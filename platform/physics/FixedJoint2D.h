#pragma once
#include "platform/physics/Joint2D.h"

namespace engine {

// Holds two bodies at their relative pose, as if welded (planks, chains of breakable links).
class FixedJoint2D final : public Joint2D {
  public:
    FixedJoint2D() = default;
    FixedJoint2D(const FixedJoint2D&) = default;

  protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other, bool otherIsGround) override;

  private:
    friend class PhysicsTypes;
};

}  // namespace engine

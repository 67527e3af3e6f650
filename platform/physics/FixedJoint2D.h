#pragma once
#include "platform/physics/Joint2D.h"

namespace engine {

// Holds two bodies at their relative pose, as if welded (planks, chains of breakable links).
// `anchor` is in the own object's local space; `connectedAnchor` in the connected body's local
// space, or in world space without one. With autoConfigureConnectedAnchor the connected anchor
// is taken where the anchor stands when the joint starts.
class FixedJoint2D final : public Joint2D {
  public:
    FixedJoint2D() = default;
    FixedJoint2D(const FixedJoint2D&) = default;

    Vector2 anchor() const { return anchor_; }
    void setAnchor(Vector2 anchor);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vector2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool on);

  protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other, bool otherIsGround) override;

  private:
    friend class PhysicsTypes;
    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
};

}  // namespace engine

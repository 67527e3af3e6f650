#pragma once
#include "platform/physics/Joint2D.h"

namespace engine {

// Lets two bodies turn about a shared point (chained planks, swinging bars), optionally within
// angle limits and driven by a motor. Anchors as for FixedJoint2D; angles in degrees.
class HingeJoint2D final : public Joint2D {
  public:
    HingeJoint2D() = default;
    HingeJoint2D(const HingeJoint2D&) = default;

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }
    void setLimits(float lowerDegrees, float upperDegrees);

    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }  // degrees per second
    float maxMotorTorque() const { return maxMotorTorque_; }
    void setMotor(float speedDegreesPerSecond, float maxTorque);

  protected:
    b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other, bool otherIsGround) override;

  private:
    friend class PhysicsTypes;
    bool useLimits_ = false;
    float lowerAngle_ = 0.0f;
    float upperAngle_ = 0.0f;
    bool useMotor_ = false;
    float motorSpeed_ = 0.0f;
    float maxMotorTorque_ = 10000.0f;
};

}  // namespace engine

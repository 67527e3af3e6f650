/*
 * Keeps a hinge's limits and motor in degrees and builds a Box2D revolute joint from them in
 * radians. The setters store their values and call MarkDirty; CreateJoint then reads the fields
 * afresh.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/physics/JointAnchor.h"

namespace engine {

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    MarkDirty();
}

void HingeJoint2D::setLimits(float lowerDegrees, float upperDegrees) {
    // Arguments may come in either order: setLimits(30, -10) stores -10 and 30.
    lowerAngle_ = std::min(lowerDegrees, upperDegrees);
    upperAngle_ = std::max(lowerDegrees, upperDegrees);
    MarkDirty();
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    MarkDirty();
}

void HingeJoint2D::setMotor(float speedDegreesPerSecond, float maxTorque) {
    motorSpeed_ = speedDegreesPerSecond;
    maxMotorTorque_ = std::max(0.0f, maxTorque);
    MarkDirty();
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other, bool) {
    b2RevoluteJointDef def;
    FillJointDef(def, own, other);
    def.enableLimit = useLimits_;
    // Ordered again because PhysicsTypes, a friend, can reach the fields without setLimits. A
    // limit of 90 degrees becomes about 1.571 radians.
    def.lowerAngle = std::min(lowerAngle_, upperAngle_) * Mathf::Deg2Rad;
    def.upperAngle = std::max(lowerAngle_, upperAngle_) * Mathf::Deg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * Mathf::Deg2Rad;
    def.maxMotorTorque = maxMotorTorque_;
    return world.CreateJoint(&def);
}

}  // namespace engine

#include "platform/physics/FixedJoint2D.h"

#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include "platform/physics/JointAnchor.h"

namespace engine {

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other, bool) {
    const JointAnchor a =
        JointAnchor::Resolve(*this, anchor_, connectedAnchor_, autoConfigure_, own, other);
    b2WeldJointDef def;
    def.bodyA = &own;
    def.bodyB = &other;
    def.localAnchorA = a.own;
    def.localAnchorB = a.other;
    def.referenceAngle = other.GetAngle() - own.GetAngle();
    def.collideConnected = enableCollision();
    def.stiffness = 0.0f;  // rigid
    def.damping = 0.0f;
    return world.CreateJoint(&def);
}

}  // namespace engine

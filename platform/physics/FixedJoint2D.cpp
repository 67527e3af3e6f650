/*
 * Builds a Box2D weld joint from the shared anchors and the bodies' current relative angle, with
 * zero stiffness selecting the rigid constraint over the spring.
 */
#include "platform/physics/FixedJoint2D.h"

#include <box2d/b2_weld_joint.h>
#include <box2d/b2_world.h>

#include "platform/physics/JointAnchor.h"

namespace engine {

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body& own, b2Body& other, bool) {
    b2WeldJointDef def;
    FillJointDef(def, own, other);
    def.stiffness = 0.0f;  // rigid
    def.damping = 0.0f;
    return world.CreateJoint(&def);
}

}  // namespace engine

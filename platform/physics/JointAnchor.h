#pragma once
#include <box2d/b2_body.h>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Joint2D.h"

namespace engine {

// Where a joint holds its bodies: the anchor in the own body's frame (scaled with its object),
// and the matching point of the other body, found where the anchor stands now when the
// connected anchor is configured automatically (and stored back for the editor's view).
struct JointAnchor {
    b2Vec2 own;
    b2Vec2 other;

    static JointAnchor Resolve(const Component& joint, Vector2 anchor, Vector2& connectedAnchor,
                               bool autoConfigure, const b2Body& ownBody, const b2Body& otherBody) {
        const Vector3 scale = joint.transform().lossyScale();
        JointAnchor a;
        a.own = ToB2({anchor.x * scale.x, anchor.y * scale.y});
        if (autoConfigure) {
            a.other = otherBody.GetLocalPoint(ownBody.GetWorldPoint(a.own));
            connectedAnchor = FromB2(a.other);
        } else {
            a.other = ToB2(connectedAnchor);
        }
        return a;
    }
};

template <class Def>
void Joint2D::FillJointDef(Def& def, b2Body& own, b2Body& other) {
    const JointAnchor a =
        JointAnchor::Resolve(*this, anchor_, connectedAnchor_, autoConfigure_, own, other);
    def.bodyA = &own;
    def.bodyB = &other;
    def.localAnchorA = a.own;
    def.localAnchorB = a.other;
    def.referenceAngle = other.GetAngle() - own.GetAngle();
    def.collideConnected = enableCollision();
}

}  // namespace engine

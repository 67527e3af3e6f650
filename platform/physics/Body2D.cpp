/*
 * Carries poses between a Box2D body and its owner's transform. Two snapshots from the last sync
 * drive this: the transform's pose shows callers whether code moved it, and the body's own pose
 * tells WriteTransform whether the body moved. Teleport and WriteTransform work in opposite
 * directions, and both renew the snapshots so that a change is not carried back.
 */
#include "platform/physics/Body2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/B2Convert.h"

namespace engine {

namespace {

b2BodyType ToB2(Body2D::Kind kind) {
    switch (kind) {
        case Body2D::Kind::Dynamic:
            return b2_dynamicBody;
        case Body2D::Kind::Kinematic:
            return b2_kinematicBody;
        case Body2D::Kind::Static:
            break;
    }
    return b2_staticBody;
}

// Shortest signed turn from a to b, radians.
float TurnBetween(float a, float b) {
    // The result lies between -pi and pi: from 3.0 to -3.0 the difference is -6.0, which becomes
    // about 0.28.
    float d = std::remainder(b - a, 2.0f * Mathf::PI);
    return d;
}

}  // namespace

Body2D::Body2D(b2World& world, Component& owner, Kind kind)
    : world_(&world), owner_(&owner), kind_(kind) {
    synced_ = ReadPose();
    b2BodyDef def;
    def.type = ToB2(kind);
    def.position = engine::ToB2(synced_.position);
    def.angle = synced_.angle;
    body_ = world.CreateBody(&def);
    syncedBodyPosition_ = synced_.position;
    syncedBodyAngle_ = synced_.angle;
}

Body2D::~Body2D() {
    world_->DestroyBody(body_);
}

Transform& Body2D::transform() const {
    return owner_->transform();
}

void Body2D::setKind(Kind kind) {
    if (kind_ != kind) {
        kind_ = kind;
        body_->SetType(ToB2(kind));
    }
}

Pose2D Body2D::ReadPose(const Transform& transform) {
    const Vector3 p = transform.position();
    // The angle is where the rotated x axis points within the xy plane; a quarter turn about z
    // gives (0, 1) and so pi/2.
    const Vector3 right = transform.rotation() * Vector3::right();
    return {{p.x, p.y}, std::atan2(right.y, right.x)};
}

void Body2D::MarkSynced(const Pose2D& pose) {
    synced_ = pose;
    syncedBodyPosition_ = FromB2(body_->GetPosition());
    syncedBodyAngle_ = body_->GetAngle();
}

void Body2D::Teleport(const Pose2D& pose) {
    // The body's angle can exceed a full turn while the pose's is wrapped, so just the difference
    // is added: body 7.0, synced 0.72 and pose 0.80 give 7.08.
    const float angle = body_->GetAngle() + TurnBetween(synced_.angle, pose.angle);
    body_->SetTransform(engine::ToB2(pose.position), angle);
    synced_ = pose;
    syncedBodyPosition_ = pose.position;
    syncedBodyAngle_ = angle;
}

void Body2D::WriteTransform() {
    Transform& t = transform();
    const b2Vec2 p = body_->GetPosition();
    const float angle = body_->GetAngle();
    const bool moved = p.x != syncedBodyPosition_.x || p.y != syncedBodyPosition_.y;
    const float turn = angle - syncedBodyAngle_;
    if (!moved && turn == 0.0f) {
        return;
    }
    if (moved) {
        t.setPosition({p.x, p.y, t.position().z});
    }
    if (turn != 0.0f) {
        // Multiplying the turn on the left applies it about the world's z axis and keeps any tilt
        // about x or y.
        t.setRotation(Quaternion::AngleAxis(turn * Mathf::Rad2Deg, Vector3::forward()) *
                      t.rotation());
    }
    // Read back from the transform, because later readings are compared with this one and may
    // differ from the body's pose by rounding.
    synced_ = ReadPose(t);
    syncedBodyPosition_ = FromB2(p);
    syncedBodyAngle_ = angle;
}

void Body2D::CaptureStepStartVelocity() {
    stepStartVelocity_ = FromB2(body_->GetLinearVelocity());
}

}  // namespace engine

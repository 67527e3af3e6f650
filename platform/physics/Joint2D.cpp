/*
 * Ties a joint component's life to the physics world: enabling adds it, disabling or destroying
 * removes it, and changed settings are reported through MarkDirty. While `state_->world` is null,
 * setters only store their values.
 */
#include "platform/physics/Joint2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ReferenceMap.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

Joint2D::~Joint2D() {
    if (state_->world) {
        state_->world->Remove(*this);
    }
}

void Joint2D::OnEnable() {
    PhysicsWorld2D::Current().Add(*this);
}

void Joint2D::OnDisable() {
    if (state_->world) {
        state_->world->Remove(*this);
    }
}

void Joint2D::RemapReferences(const ReferenceMap& map) {
    map.Remap(connectedBody_);
}

void Joint2D::MarkDirty() {
    if (state_->world) {
        state_->world->JointChanged(*this);
    }
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = Handle<Rigidbody2D>(body);
    MarkDirty();
}

void Joint2D::setEnableCollision(bool on) {
    // An unchanged value is not reported, which spares a needless rebuild.
    if (enableCollision_ != on) {
        enableCollision_ = on;
        MarkDirty();
    }
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::setAnchor(Vector2 anchor) {
    anchor_ = anchor;
    MarkDirty();
}

void Joint2D::setConnectedAnchor(Vector2 anchor) {
    // With `autoConfigure_` on, FillJointDef overwrites this value the next time the joint is
    // built.
    connectedAnchor_ = anchor;
    MarkDirty();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    MarkDirty();
}

}  // namespace engine

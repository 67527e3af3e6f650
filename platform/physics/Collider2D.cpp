/*
 * Stores the settings common to 2D colliders and passes changes on to the world, which rebuilds
 * the fixtures later. The readers flush the world first, so they answer from up-to-date fixtures
 * even right after a setter ran. Colliders can share one b2Body, so the walks over a body's
 * fixture list pick out their own fixtures by owner. While the collider is in no world, setters
 * just store the value.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WakeTouching.h"

namespace engine {

Collider2D::~Collider2D() {
    if (state_->world) {
        state_->world->Remove(*this);
    }
}

void Collider2D::OnEnable() {
    PhysicsWorld2D::Current().Add(*this);
}

void Collider2D::OnDisable() {
    if (state_->world) {
        state_->world->Remove(*this);
    }
}

void Collider2D::MarkShapeDirty() {
    if (state_->world) {
        state_->world->ShapeChanged(*this);
    }
}

void Collider2D::setIsTrigger(bool on) {
    if (isTrigger_ != on) {
        isTrigger_ = on;
        MarkShapeDirty();
    }
}

void Collider2D::setOffset(Vector2 offset) {
    if (!IsFinite(offset)) {
        Debug::LogError(ToString() + ": offset must be finite");
        return;
    }
    if (!(offset_ == offset)) {
        offset_ = offset;
        MarkShapeDirty();
    }
}

void Collider2D::setFriction(float friction) {
    // A NaN or infinite value is dropped silently and the old one stays, whereas setOffset logs an
    // error.
    if (std::isfinite(friction) && friction_ != friction) {
        friction_ = friction;
        MarkShapeDirty();
    }
}

void Collider2D::setBounciness(float bounciness) {
    if (std::isfinite(bounciness) && bounciness_ != bounciness) {
        bounciness_ = bounciness;
        MarkShapeDirty();
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (state_->world) {
        state_->world->Flush();
    }
    return state_->rigidbody.get();
}

Bounds Collider2D::bounds() const {
    if (state_->world) {
        state_->world->Flush();
    }
    // Read after the flush, so that a pending attachment is settled first.
    const b2Body* body = state_->body;
    bool any = false;
    b2AABB all{};
    if (body) {
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (FixtureOwner(*f) != this) {
                continue;
            }
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
                // The first box is taken as it is. Uniting it with the zeroed start value would
                // pull in the origin: a shape from x = 5 to 6 would come out as 0 to 6.
                all = any ? b2AABB{b2Min(all.lowerBound, box.lowerBound),
                                   b2Max(all.upperBound, box.upperBound)}
                          : box;
                any = true;
            }
        }
    }
    const float z = transform().position().z;
    if (!any) {
        const Vector3 p = transform().position();
        return Bounds(p, Vector3::zero());
    }
    return Bounds::FromMinMax({all.lowerBound.x, all.lowerBound.y, z},
                              {all.upperBound.x, all.upperBound.y, z});
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!state_->world || !IsFinite(point)) {
        return false;
    }
    state_->world->Flush();
    const b2Body* body = state_->body;
    if (!body || !state_->hasFixtures) {
        return false;
    }
    // ContainsLocal works in the body's frame, so the world point is converted first.
    return ContainsLocal(FromB2(body->GetLocalPoint(ToB2(point))));
}

void Collider2D::ReleaseShapes(b2Body& body) {
    b2Fixture* f = body.GetFixtureList();
    while (f) {
        // Fetched before DestroyFixture, which frees f along with its link.
        b2Fixture* next = f->GetNext();
        if (FixtureOwner(*f) == this) {
            // This has to come before the destruction, because Box2D deletes a fixture's contacts
            // together with it.
            WakeTouching(body, *f);
            body.DestroyFixture(f);
        }
        f = next;
    }
    state_->hasFixtures = false;
}

bool Collider2D::ContainsLocal(Vector2 point) const {
    const b2Body* body = state_->body;
    if (!body) {
        return false;
    }
    // The point and the shapes are both in the body's frame, so no transform lies between them.
    const b2Transform identity(b2Vec2_zero, b2Rot(0.0f));
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        // Box2D edges and chains report no point as inside, so a collider built from them needs an
        // override to have an interior.
        if (FixtureOwner(*f) == this && f->GetShape()->TestPoint(identity, ToB2(point))) {
            return true;
        }
    }
    return false;
}

}  // namespace engine

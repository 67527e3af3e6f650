/*
 * Connects a component's settings and motion to a Box2D body that the 2D world creates later.
 * Enabling only registers the component; LiveBody() has the world flush its pending work when a
 * caller needs the body sooner. Setters store the value in the component and pass it on if a body
 * exists, so settings can be changed without one. Forces have no such store and are dropped when
 * there is no body. Angles are degrees at this interface and radians in Box2D, so they are
 * converted on each crossing.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine {

namespace {

bool Usable(float v, const Component& where, const char* what) {
    if (std::isfinite(v)) {
        return true;
    }
    Debug::LogError(where.ToString() + ": " + what + " must be finite");
    return false;
}
bool Usable(Vector2 v, const Component& where, const char* what) {
    // Stops at the first bad component, so a vector with two bad values logs one message.
    return Usable(v.x, where, what) && Usable(v.y, where, what);
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (state_->world) {
        state_->world->Remove(*this);
    }
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld2D::Current().Add(*this);
}

void Rigidbody2D::OnDisable() {
    if (state_->world) {
        state_->world->Remove(*this);
    }
}

Body2D* Rigidbody2D::LiveBody() const {
    // Null while the component is not registered, so callers must check the result.
    if (!state_->world) {
        return nullptr;
    }
    if (!state_->body) {
        // The body may still be pending from joining the world; flushing creates it now, so a call
        // right after enabling acts on it. The pointer is read again afterwards.
        state_->world->Flush();
    }
    return state_->body.get();
}

void Rigidbody2D::ApplySettings() {
    Body2D* body = state_->body.get();
    if (!body) {
        return;
    }
    b2Body& b = body->body();
    b.SetGravityScale(gravityScale_);
    // Negative damping is clamped here and not in the setter: after setDrag(-1) drag() still
    // returns -1 while Box2D gets 0.
    b.SetLinearDamping(std::max(0.0f, drag_));
    b.SetAngularDamping(std::max(0.0f, angularDrag_));
    b.SetFixedRotation(freezeRotation_);
}

void Rigidbody2D::ApplyMass() {
    // Cleared before the early return, so the flag goes down even when there is no dynamic body to
    // update.
    state_->massDirty = false;
    Body2D* body = state_->body.get();
    // Box2D gives mass only to dynamic bodies, so the others have nothing to set.
    if (!body || body->kind() != Body2D::Kind::Dynamic) {
        return;
    }
    // The shapes give the centre and the spread of the mass; the mass itself is the editor's.
    b2Body& b = body->body();
    // Recomputes mass, centre and inertia from the current fixtures, so the scaling below starts
    // from the shapes and not from an earlier override.
    b.ResetMassData();
    b2MassData data;
    b.GetMassData(&data);
    const float shapeMass = data.mass;
    // An editor value of 0 or less (a bad template) counts as 1.
    const float mass = mass_ > 0.0f ? mass_ : 1.0f;
    data.mass = mass;
    if (shapeMass > 0.0f) {
        // Inertia grows in proportion to mass for a fixed shape: shapes of mass 4 and inertia 2,
        // given mass 2, end with inertia 1.
        data.I *= mass / shapeMass;
    } else {
        // Without shape mass there is no ratio to scale by. The centre goes to the body origin and
        // a small positive inertia, 0.2 for mass 2, still lets torque turn the body.
        data.center = b2Vec2_zero;
        data.I = 0.1f * mass;
    }
    b.SetMassData(&data);
    b.SetFixedRotation(freezeRotation_);
}

// ---- settings ----

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (bodyType_ == type) {
        return;
    }
    // Stored before the world is told, so the world finds the new type when it looks at this
    // component.
    bodyType_ = type;
    if (state_->world) {
        state_->world->BodyTypeChanged(*this);
    }
}

void Rigidbody2D::setSimulated(bool on) {
    if (simulated_ == on) {
        return;
    }
    // Set before the call for the same reason as the body type; the equality test above spares the
    // world a needless change.
    simulated_ = on;
    if (state_->world) {
        state_->world->SimulatedChanged(*this);
    }
}

void Rigidbody2D::setMass(float mass) {
    if (!Usable(mass, *this, "mass") || mass <= 0.0f) {
        Debug::LogError(ToString() + ": mass must be above 0, got " + std::to_string(mass));
        return;
    }
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::setGravityScale(float scale) {
    if (Usable(scale, *this, "gravityScale")) {
        gravityScale_ = scale;
        ApplySettings();
        if (Body2D* body = state_->body.get()) {
            // Box2D does not move sleeping bodies, so without waking it a resting body would
            // ignore the new gravity.
            body->body().SetAwake(true);
        }
    }
}

void Rigidbody2D::setDrag(float drag) {
    if (Usable(drag, *this, "drag")) {
        drag_ = drag;
        ApplySettings();
    }
}

void Rigidbody2D::setAngularDrag(float drag) {
    if (Usable(drag, *this, "angularDrag")) {
        angularDrag_ = drag;
        ApplySettings();
    }
}

void Rigidbody2D::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    ApplySettings();
}

// ---- motion ----

Vector2 Rigidbody2D::velocity() const {
    // Uses the body only if it already exists: unlike position(), reading a velocity does not make
    // the world flush.
    const Body2D* body = state_->body.get();
    return body ? FromB2(body->body().GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(Vector2 v) {
    if (!Usable(v, *this, "velocity")) {
        return;
    }
    // Stored first, so the value is in place whether or not there is a body to receive it.
    velocity_ = v;
    if (Body2D* body = LiveBody()) {
        body->body().SetLinearVelocity(ToB2(v));  // ignored by static bodies
    }
}

float Rigidbody2D::angularVelocity() const {
    const Body2D* body = state_->body.get();
    // Box2D's radians per second become degrees: about 3.14159 reads as 180. The stored fallback
    // is already in degrees.
    return body ? body->body().GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!Usable(degreesPerSecond, *this, "angularVelocity")) {
        return;
    }
    angularVelocity_ = degreesPerSecond;
    if (Body2D* body = LiveBody()) {
        body->body().SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
    }
}

Vector2 Rigidbody2D::position() const {
    // The body's own pose comes first; the transform answers only when there is no body.
    if (const Body2D* body = LiveBody()) {
        return FromB2(body->body().GetPosition());
    }
    return Body2D::ReadPose(transform()).position;
}

void Rigidbody2D::setPosition(Vector2 p) {
    if (!Usable(p, *this, "position")) {
        return;
    }
    Transform& t = transform();
    // The transform is moved first, keeping its z, because the body then teleports to the pose
    // that ReadPose() returns.
    t.setPosition({p.x, p.y, t.position().z});
    if (Body2D* body = LiveBody()) {
        body->Teleport(body->ReadPose());
        body->body().SetAwake(true);
    }
}

float Rigidbody2D::rotation() const {
    if (const Body2D* body = LiveBody()) {
        return body->body().GetAngle() * Mathf::Rad2Deg;
    }
    return Body2D::ReadPose(transform()).angle * Mathf::Rad2Deg;
}

void Rigidbody2D::setRotation(float degrees) {
    if (!Usable(degrees, *this, "rotation")) {
        return;
    }
    Transform& t = transform();
    // Turns by the difference about world z instead of replacing the rotation, so a tilt about
    // other axes is not reset. From 30 degrees to a target of 90 the turn is 60.
    const float turn = degrees - Body2D::ReadPose(t).angle * Mathf::Rad2Deg;
    t.setRotation(Quaternion::AngleAxis(turn, Vector3::forward()) * t.rotation());
    if (Body2D* body = LiveBody()) {
        body->Teleport(body->ReadPose());
        body->body().SetAwake(true);
    }
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (Usable(p, *this, "MovePosition target")) {
        // Only records the target; another call before the target is used replaces it.
        state_->movePosition = p;
    }
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (Usable(degrees, *this, "MoveRotation target")) {
        // Kept in radians, unlike the argument and the stored angular velocity.
        state_->moveRotation = degrees * Mathf::Deg2Rad;
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Usable(force, *this, "force")) {
        return;
    }
    if (Body2D* body = LiveBody()) {
        // An impulse changes the velocity at once, while a force is gathered by Box2D and acts
        // over the next step. The true argument wakes a sleeping body, and Box2D ignores both on
        // bodies that are not dynamic.
        if (mode == ForceMode2D::Impulse) {
            body->body().ApplyLinearImpulseToCenter(ToB2(force), true);
        } else {
            body->body().ApplyForceToCenter(ToB2(force), true);
        }
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
    if (!Usable(force, *this, "force") || !Usable(position, *this, "position")) {
        return;
    }
    if (Body2D* body = LiveBody()) {
        if (mode == ForceMode2D::Impulse) {
            // The position is a world point. Off the centre of mass the push also spins the body:
            // 10 upwards applied 0.5 to the right of the centre gives a turning effect of 5.
            body->body().ApplyLinearImpulse(ToB2(force), ToB2(position), true);
        } else {
            body->body().ApplyForce(ToB2(force), ToB2(position), true);
        }
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Usable(torque, *this, "torque")) {
        return;
    }
    if (Body2D* body = LiveBody()) {
        if (mode == ForceMode2D::Impulse) {
            body->body().ApplyAngularImpulse(torque, true);
        } else {
            body->body().ApplyTorque(torque, true);
        }
    }
}

bool Rigidbody2D::IsSleeping() const {
    const Body2D* body = LiveBody();
    // A component without a body counts as not sleeping, so IsAwake() returns true for it.
    return body && !body->body().IsAwake();
}

void Rigidbody2D::Sleep() {
    if (Body2D* body = LiveBody()) {
        // Box2D also zeroes the velocities and pending forces when a body is put to sleep, so
        // waking it does not resume the old motion.
        body->body().SetAwake(false);
    }
}

void Rigidbody2D::WakeUp() {
    if (Body2D* body = LiveBody()) {
        body->body().SetAwake(true);
    }
}

}  // namespace engine

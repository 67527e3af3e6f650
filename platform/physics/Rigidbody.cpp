/*
 * Moves 3D bodies by stepping velocity and then pose. Force and torque calls either change the
 * velocities at once or add to accumulators in the state, which Integrate() uses up and clears.
 * The pose has no copy here: position and rotation go straight to and from the transform. Enabling
 * adds the body to the current 3D world, while disabling and destruction remove it from the world
 * its state points to.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld3D.h"

namespace engine {

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Usable(Vector3 v, const Component& where, const char* what) {
    if (Finite(v)) {
        return true;
    }
    // The rejected value is logged with the component's own text and the caller skips its change,
    // so the previous value stays.
    Debug::LogError(where.ToString() + ": " + what + " must be finite");
    return false;
}

}  // namespace

Rigidbody::~Rigidbody() {
    if (state_->world) {
        state_->world->Remove(*this);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld3D::Current().Add(*this);
}

void Rigidbody::OnDisable() {
    if (state_->world) {
        state_->world->Remove(*this);
    }
}

void Rigidbody::setMass(float mass) {
    // NaN needs the finite test, because it would pass the comparison with 0.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Debug::LogError(ToString() + ": mass must be above 0, got " + std::to_string(mass));
        return;
    }
    mass_ = mass;
}

void Rigidbody::setDrag(float drag) {
    if (std::isfinite(drag)) {
        // Negative drag becomes 0, which keeps the damping divisor in Integrate() from dropping
        // below 1; non-finite input is ignored without a message.
        drag_ = std::max(0.0f, drag);
    }
}

void Rigidbody::setAngularDrag(float drag) {
    if (std::isfinite(drag)) {
        angularDrag_ = std::max(0.0f, drag);
    }
}

void Rigidbody::setIsKinematic(bool on) {
    isKinematic_ = on;
    if (on) {
        // Drops pushes gathered earlier so they do not act if the body later becomes
        // non-kinematic. The velocities are kept and resume then.
        state_->force = {};
        state_->torque = {};
    }
}

void Rigidbody::setVelocity(Vector3 v) {
    if (Usable(v, *this, "velocity")) {
        velocity_ = v;
    }
}

void Rigidbody::setAngularVelocity(Vector3 v) {
    if (Usable(v, *this, "angularVelocity")) {
        angularVelocity_ = v;
    }
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::setPosition(Vector3 p) {
    if (Usable(p, *this, "position")) {
        transform().setPosition(p);
    }
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::setRotation(Quaternion q) {
    transform().setRotation(q);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic_ || !Usable(force, *this, "force")) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            // Divided by the mass at the time of the call, because the accumulator holds an
            // acceleration; a later setMass() does not rescale it.
            state_->force += force / SafeMass();
            break;
        case ForceMode::Acceleration:
            state_->force += force;
            break;
        case ForceMode::Impulse:
            // Changes the velocity directly, with no step length involved: an impulse of 6 on a
            // mass of 2 adds 3.
            velocity_ += force / SafeMass();
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_ || !Usable(torque, *this, "torque")) {
        return;
    }
    // A unit moment of inertia per unit of mass: debris only needs to tumble plausibly.
    switch (mode) {
        case ForceMode::Force:
            state_->torque += torque / SafeMass();
            break;
        case ForceMode::Acceleration:
            state_->torque += torque;
            break;
        case ForceMode::Impulse:
            angularVelocity_ += torque / SafeMass();
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += torque;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !Finite(position)) {
        Debug::LogError(ToString() + ": explosion values must be finite");
        return;
    }
    const Vector3 away = this->position() - position;
    const float distance = away.magnitude();
    // A positive radius cuts the push off at its edge, and the early return also keeps the falloff
    // from going negative.
    if (radius > 0.0f && distance >= radius) {
        return;
    }
    // With radius 4 and distance 1 the falloff is 0.75, so a force of 10 pushes with 7.5.
    // AddForce() then applies the mode and mass.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    AddForce(away.normalized() * (force * falloff), mode);
}

void Rigidbody::Integrate(Vector3 gravity, float dt) {
    auto& s = *state_;
    if (isKinematic_) {
        // Clears the accumulators here too, so nothing piles up while the body is kinematic.
        s.force = {};
        s.torque = {};
        return;
    }
    // The velocity is updated before the position, so this step's movement already includes this
    // step's gravity and forces. The accumulators need no mass here, having been divided on entry.
    velocity_ += ((useGravity_ ? gravity : Vector3{}) + s.force) * dt;
    // Dividing instead of subtracting means strong drag slows the body without reversing it: drag
    // 50 at a step of 0.02 halves the velocity.
    velocity_ *= 1.0f / (1.0f + drag_ * dt);
    angularVelocity_ += s.torque * dt;
    angularVelocity_ *= 1.0f / (1.0f + angularDrag_ * dt);
    s.force = {};
    s.torque = {};
    Transform& t = transform();
    if (velocity_ != Vector3{}) {
        t.setPosition(t.position() + velocity_ * dt);
    }
    // Radians turned in this step; a body that is not spinning leaves its rotation unwritten.
    const float turn = angularVelocity_.magnitude() * dt;
    if (turn > 0.0f) {
        t.setRotation(Quaternion::AngleAxis(turn * Mathf::Rad2Deg, angularVelocity_) *
                      t.rotation());
    }
}

}  // namespace engine

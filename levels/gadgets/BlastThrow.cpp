/*
 * Gives one object its share of a blast: a ball gets a new velocity in the x-y plane, a piece of
 * scenery gets 3D physics and an explosion force. Neither function keeps state or searches for
 * targets; the caller picks them, as MyBomb::Blast does with its overlap circle, and strips the 2D
 * colliders from scenery first, as MyBomb::KnockLoose does.
 */
#include "levels/gadgets/BlastThrow.h"

#include "levels/Ball.h"
#include "platform/math/Vector2.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// Below this a ball sits on the blast: no direction, so it is not pushed.
constexpr float kMinDirectionLength = 1e-5f;
constexpr float kDebrisRadius = 5.0f;

}  // namespace

void ThrowBallFromBlast(engine::Vector3 blast, engine::GameObject& ball, float force) {
    const Ball* b = ball.GetComponent<Ball>();
    auto* body = ball.GetComponent<engine::Rigidbody2D>();
    if (!b || !b->isPreactive || !body) {
        return;
    }
    const engine::Vector3 to = ball.transform().position();
    const engine::Vector2 away{to.x - blast.x, to.y - blast.y};
    const float distance = away.magnitude();
    const engine::Vector2 direction =
        distance < kMinDirectionLength ? engine::Vector2{0.0f, 0.0f} : away / distance;
    body->setGravityScale(1.0f);
    // Replaces the old velocity instead of adding to it. With force 15, a ball 2 units away leaves
    // at 13 and one 3 units away at 12; the throw points outward only while the distance is below
    // force.
    body->setVelocity(direction * (force - distance));
}

void BlowIntoDebris(engine::GameObject& piece, engine::Vector3 blast, float force, float lift) {
    piece.AddComponent<engine::BoxCollider>();
    auto* body = piece.AddComponent<engine::Rigidbody>();
    // A kinematic body ignores forces, so this has to come before the explosion.
    body->setIsKinematic(false);
    body->setUseGravity(true);
    // The radius is measured from the lifted point: with lift 3, a spot 4 units away in the
    // blast's plane is sqrt(16 + 9) = 5 from it, right at the edge of the reach.
    body->AddExplosionForce(force, {blast.x, blast.y, blast.z + lift}, kDebrisRadius);
}

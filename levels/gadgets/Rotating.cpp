/*
 * Turns the physics body by speed times the fixed step, so the rate per second does not depend on
 * the step length.
 */
#include "levels/gadgets/Rotating.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"

void Rotating::Awake() {
    body_ = GetComponent<engine::Rigidbody2D>();
}

void Rotating::FixedUpdate() {
    if (engine::Rigidbody2D* body = body_.get()) {
        body->MoveRotation(body->rotation() + speed * engine::Time::fixedDeltaTime());
    }
}

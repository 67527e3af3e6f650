/*
 * Holds handles to the other collider and to the rigidbody it had at construction, so the lookups
 * return null once that collider is destroyed.
 */
#include "platform/physics/Collision.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collision::Collision(Collider& other, Vector3 relativeVelocity)
    : other_(&other), body_(other.attachedRigidbody()), relativeVelocity_(relativeVelocity) {}

GameObject* Collision::gameObject() const {
    Collider* c = other_.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    Collider* c = other_.get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine

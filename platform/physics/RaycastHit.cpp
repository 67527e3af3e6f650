/*
 * Resolves the hit's collider handle on each call and reads the body or transform from it, giving
 * null when the handle yields no collider.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    const Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    const Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine

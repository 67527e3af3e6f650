/*
 * Resolves the 2D hit's collider handle on each call and reads the body or transform from it,
 * giving null without a collider.
 */
#include "platform/physics/RaycastHit2D.h"

#include "platform/physics/Collider2D.h"

namespace engine {

Rigidbody2D* RaycastHit2D::rigidbody() const {
    const Collider2D* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    const Collider2D* c = collider.get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine

/*
 * Takes a snapshot of one contact for one side: the contact points are copied into a fixed array,
 * so they outlive the caller's buffer, while colliders and bodies are held by handle and may turn
 * null later.
 */
#include "platform/physics/Collision2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

Collision2D::Collision2D(Collider2D& self, Collider2D& other,
                         std::span<const ContactPoint2D> contacts, Vector2 relativeVelocity)
    : self_(&self),
      other_(&other),
      selfBody_(self.attachedRigidbody()),
      otherBody_(other.attachedRigidbody()),
      count_(std::min<std::size_t>(contacts.size(), kMaxContacts)),
      relativeVelocity_(relativeVelocity) {
    // count_ is already capped here: of six points passed in, the first four are kept.
    std::copy_n(contacts.begin(), count_, contacts_.begin());
}

GameObject* Collision2D::gameObject() const {
    Collider2D* other = other_.get();
    return other ? &other->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    Collider2D* other = other_.get();
    return other ? &other->transform() : nullptr;
}

ContactPoint2D Collision2D::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        return {};
    }
    return contacts_[index];
}

}  // namespace engine

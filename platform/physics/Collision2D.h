#pragma once
#include <array>
#include <span>

#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// A 2D contact as one of its two colliders sees it: `collider()` is the other one, and
// `otherCollider()` the receiver's own (the engine's naming). References read empty once their
// objects are destroyed.
class Collision2D {
  public:
    static constexpr int kMaxContacts = 4;

    Collision2D(Collider2D& self, Collider2D& other, std::span<const ContactPoint2D> contacts,
                Vector2 relativeVelocity);

    Collider2D* collider() const { return other_.get(); }
    Collider2D* otherCollider() const { return self_.get(); }
    Rigidbody2D* rigidbody() const { return otherBody_.get(); }
    Rigidbody2D* otherRigidbody() const { return selfBody_.get(); }
    GameObject* gameObject() const;
    Transform* transform() const;

    // Contact points (none on exit), at most kMaxContacts.
    std::span<const ContactPoint2D> contacts() const { return {contacts_.data(), count_}; }
    int contactCount() const { return static_cast<int>(count_); }
    ContactPoint2D GetContact(int index) const;
    // The other body's velocity minus the receiver's, at the start of the step.
    Vector2 relativeVelocity() const { return relativeVelocity_; }

  private:
    Handle<Collider2D> self_;
    Handle<Collider2D> other_;
    Handle<Rigidbody2D> selfBody_;
    Handle<Rigidbody2D> otherBody_;
    std::array<ContactPoint2D, kMaxContacts> contacts_{};
    std::size_t count_ = 0;
    Vector2 relativeVelocity_;
};

}  // namespace engine

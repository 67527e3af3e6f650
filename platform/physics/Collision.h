#pragma once
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A 3D contact as one side sees it: `collider()` and `gameObject()` are the other side (its
// layer tells what was touched). There are no contact points: the 3D world only detects
// overlaps.
class Collision {
  public:
    Collision(Collider& other, Vector3 relativeVelocity);

    Collider* collider() const { return other_.get(); }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const { return body_.get(); }
    // The other body's velocity minus the receiver's.
    Vector3 relativeVelocity() const { return relativeVelocity_; }

  private:
    Handle<Collider> other_;
    Handle<Rigidbody> body_;
    Vector3 relativeVelocity_;
};

}  // namespace engine

#pragma once
#include "platform/engine/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The result of a 3D ray query.
struct RaycastHit {
    Handle<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    explicit operator bool() const { return static_cast<bool>(collider); }
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine

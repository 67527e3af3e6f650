#pragma once
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// The result of a 2D ray query; false when nothing was hit.
struct RaycastHit2D {
    Handle<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;  // of the cast length

    explicit operator bool() const { return static_cast<bool>(collider); }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine

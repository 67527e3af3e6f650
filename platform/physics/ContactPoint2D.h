#pragma once
#include "platform/math/Vector2.h"

namespace engine {

// One point of a 2D contact as the receiving collider sees it: the normal points from the other
// collider towards the receiver (up for a ball resting on sand).
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.0f;  // negative while the shapes overlap
};

}  // namespace engine

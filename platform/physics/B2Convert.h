#pragma once
// Conversions between the engine's maths types and Box2D's. Internal to the physics library.
#include <box2d/b2_math.h>

#include <cmath>

#include "platform/math/Vector2.h"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace engine

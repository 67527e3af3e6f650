#pragma once
// Per-axis access to 2D vectors, as the layout code works one axis at a time
// (0 = horizontal, 1 = vertical).
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine::ui {

inline float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
inline Vector2 Scale(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
inline Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

}  // namespace engine::ui

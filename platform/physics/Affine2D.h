#pragma once
#include "platform/math/Vector2.h"

namespace engine {

// p ↦ origin + ex·p.x + ey·p.y: how a collider's local 2D points land in the frame of the body
// that carries it (translation, rotation, scale and any skew from the parents).
struct Affine2D {
    Vector2 ex{1.0f, 0.0f};
    Vector2 ey{0.0f, 1.0f};
    Vector2 origin;

    static Affine2D Scale(float sx, float sy) { return {{sx, 0.0f}, {0.0f, sy}, {}}; }

    Vector2 Apply(Vector2 p) const { return origin + ex * p.x + ey * p.y; }
    Vector2 ApplyVector(Vector2 v) const { return ex * v.x + ey * v.y; }
    // Signed area factor; negative when the map mirrors (a negative scale).
    float Determinant() const { return ex.x * ey.y - ex.y * ey.x; }
    bool operator==(const Affine2D&) const = default;
};

}  // namespace engine

/*
 * Value-type arithmetic for 3D vectors, built in the same way as the 2D type and convertible from
 * and to it. Plain operators return new values and the compound ones assign them back.
 * Interpolation and movement helpers are static and keep no state; SmoothDamp hands its running
 * state back through the caller's velocity argument.
 */
#pragma once
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace engine {

// A 3D point or direction in world units. Left-handed like the game's scenes:
// x right, y up, z forward (away from the level camera).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Widening is implicit because it loses nothing: z becomes 0. The way back drops z, so it has
    // to be asked for with xy() or an explicit cast.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the engine

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector2 xy() const { return {x, y}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // The cutoff avoids dividing by a length near zero. Such a vector comes back as zero rather
    // than as a unit vector, which callers must allow for.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    // Multiplies component by component and gives a vector, unlike Dot, which sums the products
    // into one number.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments matters, since swapping them flips the sign. Right (1, 0, 0)
    // crossed with up (0, 1, 0) gives forward (0, 0, 1).
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Values of t outside 0 to 1 run past the ends: from x = 0 to x = 2 with t = 1.5, x becomes 3.
    // Lerp clamps t first and then comes here.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        const Vector3 d = target - current;
        const float m = d.magnitude();
        // The remaining way fits into this step, so the exact target is returned and rounding
        // cannot leave a small gap. With a zero distance there is no direction to divide out.
        if (m <= maxDelta || m == 0.0f) {
            return target;
        }
        return current + d / m * maxDelta;
    }
    // Damps each axis on its own. The velocity is passed by reference, so the caller has to keep
    // it from one call to the next and use a separate one for each value being smoothed.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float deltaTime) {
        return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
                Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
                Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
    }
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

}  // namespace engine

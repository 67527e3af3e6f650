/*
 * Value-type arithmetic for 2D vectors. Operators build new values, and the compound forms assign
 * such a result back to the object. Length-based helpers go through magnitude, and both normalized
 * and MoveTowards handle a zero length before they divide.
 */
#pragma once
#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {

// A 2D point or direction in world units (x right, y up) or pixels, depending on use.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // (3, 4) has length 5 and becomes (0.6, 0.8). At a length of 1e-5 or less the result is the
    // zero vector, so callers cannot count on unit length.
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, with no tolerance, so results that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vector2&) const = default;

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        const Vector2 d = target - current;
        const float m = d.magnitude();
        // Returning the target itself avoids overshoot and lands on its exact coordinates; the
        // zero test also keeps the division below valid when maxDelta is negative. From (0, 0) to
        // (3, 4) with maxDelta 2, the result is (1.2, 1.6).
        if (m <= maxDelta || m == 0.0f) {
            return target;
        }
        return current + d / m * maxDelta;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

}  // namespace engine

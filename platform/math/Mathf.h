/*
 * Small stateless functions for clamping, blending, angles and rounding, built on one another:
 * Clamp01 bounds the interpolation helpers and Repeat does the wrapping for DeltaAngle. SmoothDamp
 * alone carries something from call to call, in a velocity the caller owns.
 */
#pragma once
// Single-precision helpers with the engine's conventions. Game maths is float on purpose:
// several boundary rules (iso value 0.7, "distance < radius") are defined on float values.
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, not the rounding step near 1: adding it to 1 changes nothing.
inline constexpr float Epsilon = 1.401298e-45f;
inline constexpr float Infinity = INFINITY;

inline float Clamp(float v, float lo, float hi) {
    // Expects lo <= hi. A NaN fails both comparisons and is returned as it is.
    return v < lo ? lo : (v > hi ? hi : v);
}
inline int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    // Goes past the ends: from 10 to 20, t = 1.5 gives 25, where Lerp stops at 20.
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. A reversed range works: 7.5 between 10 and
    // 0 gives 0.25.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000. The Epsilon term keeps it above
    // zero, so that 0 matches 0 under the strict comparison.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    // Floor rounds down, so negative input wraps upwards: -30 with length 360 gives 330. The
    // length must be positive.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Takes the shorter way round: 350 to 10 gives 20, and 10 to 350 gives 340, then -20.
    return delta > 180.0f ? delta - 360.0f : delta;
}
// Critically damped spring towards target; velocity is carried between calls (units/second).
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed = Infinity) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e^-x, the decay over this step.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the gap the spring sees, and so its speed: maxSpeed 10 with smoothTime 0.5 allows 5
    // units.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True once the output has reached or passed the real target: going from 0 to 10, an output of
    // 10.2 snaps to 10. The saved originalTo is needed because the speed limit may have moved
    // target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int RoundToInt(float v) {
    // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace engine::Mathf

/*
 * Builds rotations from angles, axes and directions, blends and compares them, applies them to
 * vectors and reads them back as Euler angles. Angles are in degrees at the interface and in
 * radians inside. Rotating a vector and Slerp take unit quaternions for granted, while Angle and
 * eulerAngles normalize their input first. Euler and eulerAngles share one axis order and must
 * change together.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {
float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // Values a hair below 360 after rounding read as 0, as the engine shows them.
    return r >= 359.9999f ? 0.0f : r;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // The rightmost factor acts first: z, then x, then y.
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) *
           AngleAxis(ez, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to hold a direction; dividing would blow up rounding noise or divide by zero.
    if (m < 1e-8f) {
        return identity();
    }
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // Rotates with two cross products instead of a matrix. With 90 degrees about y and v = (0, 0,
    // 1), t is (1.4142, 0, 0), t * w adds (1, 0, 0) and the last term adds (0, 0, -1), giving (1,
    // 0, 0).
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-10f) {
        return identity();
    }
    Vector3 r = Vector3::Cross(up, f);
    // An up that is zero or parallel to f gives no sideways direction, so forward stands in for
    // it, and if f lies along that too, r is simply right.
    if (r.sqrMagnitude() < 1e-10f) {
        r = Vector3::Cross(Vector3::forward(), f);
        if (r.sqrMagnitude() < 1e-10f) {
            r = Vector3::right();
        }
    }
    r = r.normalized();
    // Recomputed from f and r, so the given up is only a hint and need not be perpendicular to
    // forward. Both inputs are perpendicular unit vectors, so the result has unit length.
    const Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch first finds a component that is large enough to divide by; s is four times that
    // component. A half turn about y has diagonal (-1, 1, -1) and trace -1, so the y branch runs
    // with s = 4 and y = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    const float d = Vector3::Dot(a, b);
    // For opposite directions the cross product and 1 + d both vanish, leaving nothing to
    // normalize. Any axis perpendicular to a will do for the half turn; up replaces right when a
    // lies along x.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // This is the half-angle quaternion up to scale, so normalizing finishes it: x to y gives (0,
    // 0, 1, 1), then (0, 0, 0.7071, 0.7071), a quarter turn.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float cosTheta = Dot(a, b);
    // q and -q are the same rotation; flipping b makes the blend take the shorter arc.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Below about 1.8 degrees of arc, sin(theta) is too close to zero to divide by, and a straight
    // blend is nearly the same.
    if (cosTheta > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(cosTheta);
    // The weights run from (1, 0) at t = 0 to (0, 1) at t = 1; halfway along a 60 degree arc both
    // are 0.577.
    const float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float d = std::fabs(Dot(a.normalized(), b.normalized()));
    // Rounding can lift d above 1, where acos has no result. A dot of 0.7071 is 45 degrees between
    // the quaternions, doubled to a 90 degree rotation.
    return d > 1.0f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Ry * Rx * Rz: read the rotation matrix entries that isolate each angle.
    const Quaternion q = normalized();
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Near 90 degrees the general formulas would feed atan2 two values close to zero. The limit
    // also keeps the argument of asin within range.
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock: looking straight up or down; put the whole roll into y.
        ex = std::copysign(90.0f, sinX);
        // Here y and z turn about the same line, so only their combination survives: Euler(90, 50,
        // 20) reads back as (90, 30, 0).
        ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
             Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
             Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
             Mathf::Rad2Deg;
    }
    // Negative angles come back wrapped, so a pitch of -30 reads as 330.
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

}  // namespace engine

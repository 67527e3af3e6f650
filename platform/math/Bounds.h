/*
 * Keeps an axis-aligned box as centre and half size; the corners are derived on demand, and both
 * the tests and the growth work on those corners.
 */
#pragma once
#include <algorithm>

#include "platform/math/Vector3.h"

namespace engine {

// An axis-aligned box in world space (a collider's extent). 2D colliders report z = 0 size.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    // Expects min <= max on each axis: 2 and 6 give centre 4, extents 2, while swapped corners
    // give negative extents and Contains then rejects every point.
    static Bounds FromMinMax(Vector3 min, Vector3 max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Boxes overlap only if their ranges meet on all three axes; touching faces count.
    bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z &&
               b0.z <= a1.z;
    }
    // The old box stays covered, so growing a default box also keeps its initial centre inside.
    void Encapsulate(Vector3 p) {
        const Vector3 lo = min(), hi = max();
        *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                           {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
};

}  // namespace engine

/*
 * Tests spheres, capsules and oriented boxes for overlap and casts rays against them. A sphere or
 * capsule is a segment thickened by a radius, with both ends equal for a sphere, so their overlaps
 * reduce to comparing a distance with radii. Box against box uses separating axes, and box against
 * round shape searches along the segment for the point nearest the box. Shapes that just touch
 * count as overlapping. Raycast() finds the entry distance and normal per kind, reports no hit
 * from inside a shape, and applies the length limit last.
 */
#include "platform/physics/Shape3D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/math/Mathf.h"

namespace engine {

namespace {

float Component(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // A zero-length segment gives 0 and so returns its start, avoiding a division by zero.
    const float t = len2 > 0.0f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.0f;
    return a + ab * t;
}

// Separating-axis test of two oriented boxes.
bool BoxesOverlap(const Shape3D& p, const Shape3D& q) {
    const Vector3 pa[3] = {p.rotation * Vector3::right(), p.rotation * Vector3::up(),
                           p.rotation * Vector3::forward()};
    const Vector3 qa[3] = {q.rotation * Vector3::right(), q.rotation * Vector3::up(),
                           q.rotation * Vector3::forward()};
    const float pe[3] = {p.halfExtents.x, p.halfExtents.y, p.halfExtents.z};
    const float qe[3] = {q.halfExtents.x, q.halfExtents.y, q.halfExtents.z};
    // Box centres are stored in a, so this is the offset between them.
    const Vector3 d = q.a - p.a;
    const auto separates = [&](Vector3 axis) {
        if (axis.sqrMagnitude() < 1e-10f) {
            return false;  // parallel edges: covered by the face axes
        }
        float rp = 0.0f, rq = 0.0f;
        for (int i = 0; i < 3; ++i) {
            // Adds up each box's half-width along the axis. Two unrotated boxes with half extents
            // of 1 and centres 3 apart on x have half-widths summing to 2; 3 exceeds 2, so x
            // separates them.
            rp += pe[i] * std::fabs(Vector3::Dot(pa[i], axis));
            rq += qe[i] * std::fabs(Vector3::Dot(qa[i], axis));
        }
        // The axis need not be unit length, since both sides scale with it.
        return std::fabs(Vector3::Dot(d, axis)) > rp + rq;
    };
    // One separating axis proves the boxes apart. The six face directions go first, as they need
    // no cross products.
    for (int i = 0; i < 3; ++i) {
        if (separates(pa[i]) || separates(qa[i])) {
            return false;
        }
    }
    // Two boxes can miss each other edge to edge with no face direction separating them, so the
    // nine edge pairs are needed too.
    for (const Vector3& i : pa) {
        for (const Vector3& j : qa) {
            if (separates(Vector3::Cross(i, j))) {
                return false;
            }
        }
    }
    return true;
}

bool RaySphere(const Ray& ray, Vector3 centre, float radius, float& t) {
    const Vector3 m = ray.origin - centre;
    // Assumes a unit direction, which reduces the quadratic to t² + 2bt + c = 0. From 5 units
    // before the centre of a unit sphere, heading at it, b is -5, c is 24 and disc is 1, so t is
    // 4.
    const float b = Vector3::Dot(m, ray.direction);
    const float c = m.sqrMagnitude() - radius * radius;
    if (c <= 0.0f) {
        return false;  // starts inside
    }
    const float disc = b * b - c;
    // From outside, a positive b means the ray heads away from the centre, and a negative disc
    // means its line misses the sphere.
    if (b > 0.0f || disc < 0.0f) {
        return false;
    }
    t = -b - std::sqrt(disc);
    return true;
}

}  // namespace

Shape3D Shape3D::Sphere(Vector3 centre, float radius) {
    Shape3D s;
    s.kind = Kind::Sphere;
    // Equal ends let Overlap() treat the sphere as a zero-length capsule.
    s.a = s.b = centre;
    s.radius = radius;
    return s;
}

Shape3D Shape3D::Capsule(Vector3 from, Vector3 to, float radius) {
    Shape3D s;
    s.kind = Kind::Capsule;
    s.a = from;
    s.b = to;
    s.radius = radius;
    return s;
}

Shape3D Shape3D::Box(Vector3 centre, Quaternion rotation, Vector3 halfExtents) {
    Shape3D s;
    s.kind = Kind::Box;
    s.a = s.b = centre;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    return s;
}

Bounds Shape3D::bounds() const {
    if (kind == Kind::Box) {
        Vector3 extent;
        const Vector3 axes[3] = {rotation * Vector3::right(), rotation * Vector3::up(),
                                 rotation * Vector3::forward()};
        const float e[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
        for (int i = 0; i < 3; ++i) {
            // Each turned axis adds its absolute reach. Half extents of 1 turned 45 degrees about
            // z reach 0.707 + 0.707, about 1.414, on x and y.
            extent +=
                Vector3{std::fabs(axes[i].x), std::fabs(axes[i].y), std::fabs(axes[i].z)} * e[i];
        }
        // Doubled because the sum above is a half size.
        return Bounds(a, extent * 2.0f);
    }
    const Vector3 r{radius, radius, radius};
    const Vector3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    const Vector3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    return Bounds::FromMinMax(lo - r, hi + r);
}

float Shape3D::SegmentSegmentDistance(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    constexpr float kTiny = 1e-12f;
    // Either segment may shrink to a point, as spheres do; these branches keep a zero length out
    // of the divisions below.
    if (a <= kTiny && e <= kTiny) {
        return r.magnitude();
    }
    if (a <= kTiny) {
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kTiny) {
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // For parallel segments denom is near 0 and many pairs are equally near, so s starts
            // at 0 and the steps below fit t to it.
            s = denom > kTiny ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            // The best t for the chosen s. If it falls outside 0 to 1 it is clamped, and s must
            // then be recomputed for that end. For (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), s clamps
            // to 1 and t is -0.5, so t becomes 0, s stays 1 and the distance is about 1.414.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).magnitude();
}

float Shape3D::DistanceToBox(Vector3 point) const {
    // Moves the point into the box's own frame, where the faces line up with the axes.
    const Vector3 local = Quaternion::Inverse(rotation) * (point - a);
    // Keeps only the excess beyond each face, so a point inside gives 0. With half extents of 1,
    // the local point (4, 5, 0) leaves (3, 4, 0), a distance of 5.
    const Vector3 outside{std::max(0.0f, std::fabs(local.x) - halfExtents.x),
                          std::max(0.0f, std::fabs(local.y) - halfExtents.y),
                          std::max(0.0f, std::fabs(local.z) - halfExtents.z)};
    return outside.magnitude();
}

float Shape3D::SegmentToBoxDistance(Vector3 from, Vector3 to) const {
    // The distance from a point moving along the segment to a convex box is convex in the
    // segment parameter: a golden-section search finds its minimum.
    const auto at = [&](float t) { return DistanceToBox(Vector3::LerpUnclamped(from, to, t)); };
    constexpr float kRatio = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    // This ratio lets one of the two probes be reused as the range shrinks. Probes start near
    // 0.382 and 0.618; if the first is no worse, the range becomes 0 to 0.618 and only 0.236 needs
    // evaluating.
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = at(x1), f2 = at(x2);
    // The range reaches the tolerance after about 34 passes; the count is a cap in case rounding
    // stalls it.
    for (int i = 0; i < 48 && hi - lo > 1e-7f; ++i) {
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = at(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = at(x2);
        }
    }
    // The probes approach the ends without landing on them, so both ends are measured for the case
    // where one is nearest.
    return std::min({at(0.0f), at(1.0f), f1, f2});
}

bool Shape3D::Overlap(const Shape3D& p, const Shape3D& q) {
    if (p.kind == Kind::Box && q.kind == Kind::Box) {
        return BoxesOverlap(p, q);
    }
    if (p.kind == Kind::Box || q.kind == Kind::Box) {
        // Sorts the pair so that the box does the measuring, whichever argument it came in.
        const Shape3D& box = p.kind == Kind::Box ? p : q;
        const Shape3D& round = p.kind == Kind::Box ? q : p;
        return box.SegmentToBoxDistance(round.a, round.b) <= round.radius;
    }
    return SegmentSegmentDistance(p.a, p.b, q.a, q.b) <= p.radius + q.radius;
}

bool Shape3D::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    // Infinity stands for no hit yet, so the capsule case can keep the smallest candidate.
    float t = std::numeric_limits<float>::infinity();
    switch (kind) {
        case Kind::Sphere:
            if (!RaySphere(ray, a, radius, t)) {
                return false;
            }
            normal = (ray.GetPoint(t) - a).normalized();
            break;
        case Kind::Capsule: {
            // Passing the origin as both ends makes this a point-to-segment distance.
            if (SegmentSegmentDistance(ray.origin, ray.origin, a, b) <= radius) {
                return false;  // starts inside
            }
            // The nearer of the two end spheres and the cylinder between them.
            float ts;
            for (Vector3 end : {a, b}) {
                if (RaySphere(ray, end, radius, ts) && ts < t) {
                    t = ts;
                }
            }
            const Vector3 axis = b - a;
            const float len2 = axis.sqrMagnitude();
            if (len2 > 0.0f) {
                const Vector3 n = axis / std::sqrt(len2);
                const Vector3 m = ray.origin - a;
                // Removing the parts along the axis turns the endless cylinder into a circle in a
                // plane. For a unit capsule from (0,0,0) to (0,2,0) and a ray from (-3,1,0) along
                // +x, qa is 1, qb is -6 and qc is 8, giving tc = 2.
                const Vector3 dPerp = ray.direction - n * Vector3::Dot(ray.direction, n);
                const Vector3 mPerp = m - n * Vector3::Dot(m, n);
                const float qa = dPerp.sqrMagnitude();
                const float qb = 2.0f * Vector3::Dot(dPerp, mPerp);
                const float qc = mPerp.sqrMagnitude() - radius * radius;
                const float disc = qb * qb - 4.0f * qa * qc;
                // A ray parallel to the axis has qa near 0 and can enter only through an end
                // sphere.
                if (qa > 1e-12f && disc >= 0.0f) {
                    const float tc = (-qb - std::sqrt(disc)) / (2.0f * qa);
                    const float along = Vector3::Dot(ray.GetPoint(tc) - a, n);
                    // Accepts only hits between the two ends, since beyond them the spheres form
                    // the surface. Comparing squares works because along is already known not to
                    // be negative.
                    if (tc >= 0.0f && along >= 0.0f && along * along <= len2 && tc < t) {
                        t = tc;
                    }
                }
            }
            if (!std::isfinite(t)) {
                return false;
            }
            const Vector3 hit = ray.GetPoint(t);
            // Pointing away from the nearest axis point gives the right normal on both the side
            // and the round ends.
            normal = (hit - ClosestOnSegment(hit, a, b)).normalized();
            break;
        }
        case Kind::Box: {
            const Quaternion inverse = Quaternion::Inverse(rotation);
            // Working in the box's frame leaves lengths unchanged, so the distances found here
            // hold in world space too.
            const Vector3 o = inverse * (ray.origin - a);
            const Vector3 d = inverse * ray.direction;
            float tNear = -std::numeric_limits<float>::infinity();
            float tFar = std::numeric_limits<float>::infinity();
            int axisHit = -1;
            float sign = 0.0f;
            for (int i = 0; i < 3; ++i) {
                const float oi = Component(o, i), di = Component(d, i);
                const float e = Component(halfExtents, i);
                // A ray parallel to this pair of faces misses if it starts outside them; otherwise
                // they set no limit, and dividing by di is avoided.
                if (std::fabs(di) < 1e-12f) {
                    if (std::fabs(oi) > e) {
                        return false;
                    }
                    continue;
                }
                // Distances to the two faces of this axis. From -5 heading +1 with half extent 1
                // they are 4 and 6, entering through the negative face. A negative direction swaps
                // them and flips the normal's sign.
                float t1 = (-e - oi) / di, t2 = (e - oi) / di;
                float s = -1.0f;
                if (t1 > t2) {
                    std::swap(t1, t2);
                    s = 1.0f;
                }
                // The ray is inside the box only once it has entered every pair of faces, so the
                // latest entry gives the hit and its face.
                if (t1 > tNear) {
                    tNear = t1;
                    axisHit = i;
                    sign = s;
                }
                tFar = std::min(tFar, t2);
                // Leaving one pair of faces before entering another means the ray passes the box
                // by.
                if (tNear > tFar) {
                    return false;
                }
            }
            if (tNear < 0.0f || axisHit < 0) {
                return false;  // behind, or starting inside
            }
            t = tNear;
            Vector3 local;
            (axisHit == 0 ? local.x : (axisHit == 1 ? local.y : local.z)) = sign;
            normal = rotation * local;
            break;
        }
    }
    // A hit exactly at maxDistance counts. When this rejects a farther one, normal has already
    // been written but distance has not, so callers must go by the return value.
    if (t > maxDistance) {
        return false;
    }
    distance = t;
    return true;
}

}  // namespace engine

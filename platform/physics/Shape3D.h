#pragma once
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace engine {

// A 3D collider's shape placed in the world: a sphere (a point with a radius), a capsule (a
// segment with a radius) or an oriented box. Overlap and ray tests for the small 3D world of
// the park and the debris; no contact points, no response.
struct Shape3D {
    enum class Kind { Sphere, Capsule, Box };

    Kind kind = Kind::Sphere;
    Vector3 a;  // sphere and box: the centre; capsule: one end of its segment
    Vector3 b;  // capsule: the other end
    float radius = 0.0f;
    Quaternion rotation;  // box
    Vector3 halfExtents;  // box, along its own axes

    static Shape3D Sphere(Vector3 centre, float radius);
    static Shape3D Capsule(Vector3 from, Vector3 to, float radius);
    static Shape3D Box(Vector3 centre, Quaternion rotation, Vector3 halfExtents);

    Bounds bounds() const;
    // Shapes that touch or interpenetrate.
    static bool Overlap(const Shape3D& p, const Shape3D& q);
    // The first point where the ray enters the shape within maxDistance; rays starting inside
    // a shape do not hit it.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;

    // Helpers, exposed for the tests.
    static float SegmentSegmentDistance(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2);
    float DistanceToBox(Vector3 point) const;
    float SegmentToBoxDistance(Vector3 from, Vector3 to) const;
};

}  // namespace engine

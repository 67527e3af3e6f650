/*
 * Places the collider's sphere in the world from its transform.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

Shape3D SphereCollider::WorldShape() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    // Absolute values keep a mirrored axis in play: a scale of (1, -3, 2) gives 3.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return Shape3D::Sphere(t.TransformPoint(center_), std::fabs(radius_) * scale);
}

}  // namespace engine

/*
 * Reduces the capsule to a world-space segment and a radius, computed from the current transform
 * on each call.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"

namespace engine {

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Debug::LogError(ToString() + ": a capsule's direction is 0, 1 or 2, got " +
                        std::to_string(axis));
        return;
    }
    direction_ = axis;
}

Shape3D CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    const float scales[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const int axis = std::clamp(direction_, 0, 2);
    // The larger of the two scales across the axis widens the radius, so the cross-section stays
    // round; for direction 1 these are z and x.
    const float across = std::max(scales[(axis + 1) % 3], scales[(axis + 2) % 3]);
    const float r = std::fabs(radius_) * across;
    // Half the segment between the cap centres: height 2 and radius 0.5 at scale 1 give 0.5. A
    // height below the diameter gives 0, a sphere.
    const float half = std::max(0.0f, std::fabs(height_) * scales[axis] * 0.5f - r);
    const Vector3 local =
        axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
    const Vector3 dir = t.rotation() * local;
    const Vector3 c = t.TransformPoint(center_);
    return Shape3D::Capsule(c - dir * half, c + dir * half, r);
}

}  // namespace engine

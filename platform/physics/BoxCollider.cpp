/*
 * Computes the world-space box afresh from the current transform on each call, so nothing here
 * needs updating when the object moves.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

Shape3D BoxCollider::WorldShape() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    // A size of 2 under a scale of -3 gives a half extent of 3.
    const Vector3 half{std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f,
                       std::fabs(size_.z * s.z) * 0.5f};
    return Shape3D::Box(t.TransformPoint(center_), t.rotation(), half);
}

}  // namespace engine

/*
 * Moves a position along a curve built at capture time from the current position and the
 * waypoints. The Apply methods all end in Write, which sets the position first and the facing
 * second.
 */
#include "platform/tween/PathTweenValue.h"

#include <algorithm>
#include <utility>

namespace engine {

PathTweenValue::PathTweenValue(Getter<Vector3> getter, Setter<Vector3> setter,
                               std::vector<Vector3> waypoints, PathOptions options)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      waypoints_(std::move(waypoints)),
      options_(std::move(options)) {}

void PathTweenValue::Capture(bool relative) {
    const Vector3 start = getter_();
    std::vector<Vector3> points{start};
    for (const Vector3& w : waypoints_) {
        // Relative waypoints are each measured from the start, not from the waypoint before.
        points.push_back(relative ? start + w : w);
    }
    curve_ = PathCurve(std::move(points), options_.type, options_.resolution);
}

// PointAt clamps, so an overshooting ease stops at the path's ends.
void PathTweenValue::Apply(float progress, int cycle) {
    Write(progress, curve_.PointAt(progress), cycle);
}

void PathTweenValue::ApplyStart(int cycle) {
    Write(0.0f, curve_.Start(), cycle);
}

void PathTweenValue::ApplyEnd(int cycle) {
    Write(1.0f, curve_.End(), cycle);
}

void PathTweenValue::Write(float progress, Vector3 position, int cycle) {
    setter_(position + Offset(cycle));
    // Takes the position without the cycle offset, since Orient compares it with points of the
    // unshifted curve.
    Orient(progress, position);
}

// Faces the point a little ahead; at the very end, the direction the path arrived from.
void PathTweenValue::Orient(float progress, Vector3 position) {
    if (!options_.orientation) {
        return;
    }
    // A look-ahead of zero would leave no direction to face.
    const float ahead = std::max(options_.lookAhead, 0.0001f);
    const Vector3 direction = progress + ahead <= 1.0f
                                  ? curve_.PointAt(progress + ahead) - position
                                  : position - curve_.PointAt(std::max(0.0f, 1.0f - ahead));
    // Too short a direction has no usable heading, so the last rotation stays.
    if (direction.sqrMagnitude() > 1e-12f) {
        options_.orientation(Quaternion::LookRotation(direction));
    }
}

}  // namespace engine

/*
 * Measures a curve once by sampling it, then finds points by distance travelled. The constructor
 * fills a table of running lengths; PointAt searches it, turns the distance into a curve parameter
 * and evaluates that segment.
 */
#include "platform/tween/PathCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

PathCurve::PathCurve(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::clamp(resolution, 1, 1000)) {
    // Keeps front() and back() valid for an empty list.
    if (points_.empty()) {
        points_.push_back(Vector3::zero());
    }
    lengths_.push_back(0.0f);
    Vector3 previous = points_.front();
    for (int segment = 0; segment < SegmentCount(); ++segment) {
        // Starts at 1 because sample 0 is the end of the previous segment, already in the table.
        for (int i = 1; i <= resolution_; ++i) {
            const Vector3 p = OnSegment(segment, static_cast<float>(i) / resolution_);
            lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
            previous = p;
        }
    }
}

// Beyond the ends the curve continues straight, mirroring the neighbouring point.
Vector3 PathCurve::Control(int index) const {
    const int last = SegmentCount();
    if (index < 0) {
        // Points at x = 0 and 10 give -10 here. With a single point, min picks that point itself.
        return points_[0] * 2.0f - points_[std::min(1, last)];
    }
    if (index > last) {
        return points_[last] * 2.0f - points_[std::max(0, last - 1)];
    }
    return points_[index];
}

Vector3 PathCurve::OnSegment(int segment, float s) const {
    const Vector3 p1 = points_[segment];
    const Vector3 p2 = points_[segment + 1];
    if (type_ == PathType::Linear) {
        return Vector3::LerpUnclamped(p1, p2, s);
    }
    const Vector3 p0 = Control(segment - 1);
    const Vector3 p3 = Control(segment + 2);
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Gives p1 at s = 0 and p2 at s = 1, so neighbouring segments join.
    return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
           0.5f;
}

Vector3 PathCurve::PointAt(float progress) const {
    if (progress <= 0.0f || Length() <= 0.0f) {
        return Start();
    }
    if (progress >= 1.0f) {
        return End();
    }
    const float distance = progress * Length();
    // Finds the first sample beyond the distance; the one before it starts the interval. For a
    // linear path through x = 0, 10 and 40 with resolution 1, progress 0.5 is distance 20: sample
    // 1, within 1/3, parameter 1.33, so segment 1 gives 10 + 30 / 3 = 20.
    const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const auto sample = static_cast<int>(std::distance(lengths_.begin(), above)) - 1;
    const float span = lengths_[sample + 1] - lengths_[sample];
    const float within = span > 0.0f ? (distance - lengths_[sample]) / span : 0.0f;
    const float parameter = (static_cast<float>(sample) + within) / resolution_;
    // Guards against the parameter rounding up to the segment count.
    const int segment = std::min(static_cast<int>(parameter), SegmentCount() - 1);
    return OnSegment(segment, parameter - static_cast<float>(segment));
}

}  // namespace engine

#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/tween/PathOptions.h"

namespace engine {

// A curve through a list of points, walked by share of its (sampled) length, so that equal
// progress steps cover equal distances.
class PathCurve {
  public:
    PathCurve() = default;
    // `points` holds at least one point; `resolution` (1..1000) samples per segment measure
    // the length.
    PathCurve(std::vector<Vector3> points, PathType type, int resolution);

    // The point at `progress` (0..1) of the length; 0 and 1 give the first and last point.
    Vector3 PointAt(float progress) const;
    const Vector3& Start() const { return points_.front(); }
    const Vector3& End() const { return points_.back(); }
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

  private:
    // The point at curve parameter `s` (0..1) of segment `segment`.
    Vector3 OnSegment(int segment, float s) const;
    Vector3 Control(int index) const;
    int SegmentCount() const { return static_cast<int>(points_.size()) - 1; }

    std::vector<Vector3> points_;
    PathType type_ = PathType::CatmullRom;
    int resolution_ = 10;
    // Length travelled at each sample: SegmentCount() * resolution_ + 1 entries.
    std::vector<float> lengths_;
};

}  // namespace engine

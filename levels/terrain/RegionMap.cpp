#include "levels/terrain/RegionMap.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {

struct NodeRange {
    int first;
    int last;  // inclusive; below first when empty
};

// The node indices along one axis that can lie closer than `radius` to `p` (in node units
// times scale), widened by one node on each side so that rounding in the distance test can
// never reach a node left out. Worked out in double and clamped before the conversion, so
// infinite or huge inputs stay defined; whatever cannot be bounded (NaN, a scale that is not
// positive) visits every node and leaves the decision to the distance test.
NodeRange NodesNear(float p, float radius, float scale, int count) {
    const double last = count - 1;
    if (!(scale > 0.0f)) {
        return {0, count - 1};
    }
    const double low = std::floor((static_cast<double>(p) - radius) / scale) - 1.0;
    const double high = std::ceil((static_cast<double>(p) + radius) / scale) + 1.0;
    const double first = std::isnan(low) ? 0.0 : std::clamp(low, 0.0, last);
    const double final = std::isnan(high) ? last : std::clamp(high, 0.0, last);
    return {static_cast<int>(first), static_cast<int>(final)};
}

float Cross(Vector2 u, Vector2 v) {
    return u.x * v.y - u.y * v.x;
}

}  // namespace

RegionMap::RegionMap(int width, int height, float scale)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      scale_(scale),
      offset_(OffsetFor(width_, height_, scale)),
      values_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f) {}

Vector3 RegionMap::OffsetFor(int width, int height, float scale) {
    return {static_cast<float>(width - 1) * scale / 2.0f,
            static_cast<float>(height - 1) * scale / 2.0f, -scale};
}

void RegionMap::Fill() {
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            const bool ring = x == 0 || y == 0 || x == width_ - 1 || y == height_ - 1;
            (*this)(x, y) = ring ? 0.0f : 1.0f;
        }
    }
}

Vector2 RegionMap::NodePosition(Vector2 centre, int x, int y) const {
    return {centre.x - offset_.x + scale_ * static_cast<float>(x),
            centre.y - offset_.y + scale_ * static_cast<float>(y)};
}

void RegionMap::CutRound(Vector2 centre, Vector2 point, float radius) {
    const Vector2 p{point.x + offset_.x - centre.x, point.y + offset_.y - centre.y};
    // Nothing is closer than a radius that is not positive, or than a point that is no number.
    if (!(radius > 0.0f) || std::isnan(p.x) || std::isnan(p.y) || empty()) {
        return;
    }
    const NodeRange columns = NodesNear(p.x, radius, scale_, width_);
    const NodeRange rows = NodesNear(p.y, radius, scale_, height_);
    for (int x = columns.first; x <= columns.last; ++x) {
        const float dx = p.x - scale_ * static_cast<float>(x);
        float* const column = &values_[Index(x, 0)];
        for (int y = rows.first; y <= rows.last; ++y) {
            const float dy = p.y - scale_ * static_cast<float>(y);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < radius) {
                const float v = d / radius;
                if (v < column[y]) {
                    column[y] = v;
                }
            }
        }
    }
}

void RegionMap::CutQuadrilateral(Vector2 centre, Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    ClearWhere(centre, [&](Vector2 n) { return QuadrilateralContains(a, b, c, d, n); });
}

bool RegionMap::QuadrilateralContains(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2 p) {
    // A quadrilateral without area (corners that coincide or lie on one line) makes every
    // cross product below 0 for some points of the plane, and for coinciding corners for all
    // of them: it holds no node but those right on its corners.
    const float span = std::max({std::fabs(a.x - c.x), std::fabs(a.y - c.y), std::fabs(b.x - d.x),
                                 std::fabs(b.y - d.y), std::fabs(a.x - b.x), std::fabs(a.y - b.y),
                                 std::fabs(c.x - d.x), std::fabs(c.y - d.y)});
    const float twiceArea = Cross(a, b) + Cross(b, c) + Cross(c, d) + Cross(d, a);
    if (std::fabs(twiceArea) <= 1e-6f * span * span) {
        const float near = 1e-5f * std::max(1.0f, span);
        const auto on = [&](Vector2 corner) {
            return std::fabs(p.x - corner.x) <= near && std::fabs(p.y - corner.y) <= near;
        };
        return on(a) || on(b) || on(c) || on(d);
    }
    const float c1 = Cross(b - a, p - a);
    const float c2 = Cross(c - b, p - b);
    const float c3 = Cross(d - c, p - c);
    const float c4 = Cross(a - d, p - d);
    return (c1 >= 0.0f && c2 >= 0.0f && c3 >= 0.0f && c4 >= 0.0f) ||
           (c1 <= 0.0f && c2 <= 0.0f && c3 <= 0.0f && c4 <= 0.0f);
}

/*
 * Turns raw outlines into welded loops with a consistent winding and tells whether a point lies in
 * the solid. Build maps, filters and welds the paths into loops_, then OrientByNesting fills
 * boxes_ and areas_ and settles the winding. The three vectors share one index, and only their
 * first count_ entries are current. Contains reads what the last Build left.
 */
#include "platform/physics/SolidLoops.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/B2Convert.h"

namespace engine {

namespace {

// The loop must not be empty; Build keeps only loops of three or more points.
b2AABB BoxOf(const std::vector<b2Vec2>& loop) {
    b2AABB box{loop.front(), loop.front()};
    for (const b2Vec2& p : loop) {
        box.lowerBound = b2Min(box.lowerBound, p);
        box.upperBound = b2Max(box.upperBound, p);
    }
    return box;
}

bool BoxContains(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y &&
           p.y <= box.upperBound.y;
}

}  // namespace

// Sums the cross products of neighbouring points, in double to limit rounding; a counter-clockwise
// loop gives a positive result. The corners (0,0), (2,0), (2,1), (0,1) add up to 4, so the area is
// 2.
float SolidLoops::SignedArea(const std::vector<b2Vec2>& loop) {
    double twice = 0.0;
    const std::size_t n = loop.size();
    for (std::size_t i = 0; i < n; ++i) {
        const b2Vec2& a = loop[i];
        const b2Vec2& b = loop[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice * 0.5);
}

bool SolidLoops::PointInLoop(b2Vec2 p, const std::vector<b2Vec2>& loop) {
    bool inside = false;
    const std::size_t n = loop.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const b2Vec2& a = loop[i];
        const b2Vec2& b = loop[j];
        // One end must be strictly above p and the other not, so a vertex level with p is not
        // counted twice where the outline passes through it, and the division below never meets a
        // zero height.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
            if (p.x < x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

void SolidLoops::Weld(std::vector<b2Vec2>& loop, float distance) {
    const float limit = distance * distance;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        if (kept == 0 || b2DistanceSquared(loop[i], loop[kept - 1]) > limit) {
            loop[kept++] = loop[i];
        }
    }
    // The closing gap is trimmed from the end, so the first point stays.
    while (kept > 1 && b2DistanceSquared(loop[kept - 1], loop[0]) <= limit) {
        --kept;
    }
    loop.resize(kept);
}

void SolidLoops::Build(const std::vector<std::vector<Vector2>>& paths, const Affine2D& map) {
    count_ = 0;
    if (loops_.size() < paths.size()) {
        loops_.resize(paths.size());
    }
    constexpr float kMinArea = kWeldDistance * kWeldDistance;
    for (const auto& path : paths) {
        // A rejected path leaves count_ as it was, so the next path overwrites the same slot.
        std::vector<b2Vec2>& loop = loops_[count_];
        loop.clear();
        for (const Vector2& p : path) {
            if (IsFinite(p)) {
                loop.push_back(ToB2(map.Apply(p)));
            }
        }
        Weld(loop, kWeldDistance);
        if (loop.size() < 3 || std::fabs(SignedArea(loop)) < kMinArea) {
            continue;
        }
        ++count_;
    }
    OrientByNesting();
}

void SolidLoops::OrientByNesting() {
    boxes_.resize(count_);
    areas_.resize(count_);
    for (int i = 0; i < count_; ++i) {
        boxes_[i] = BoxOf(loops_[i]);
        areas_[i] = SignedArea(loops_[i]);
    }
    // Loops can be reversed while others are still to be tested, because the even-odd test does
    // not depend on winding.
    for (int i = 0; i < count_; ++i) {
        const std::vector<b2Vec2>& loop = loops_[i];
        // The middle of an edge: outlines that touch at a vertex never share an edge middle.
        const b2Vec2 probe = 0.5f * (loop[0] + loop[1]);
        int depth = 0;
        for (int j = 0; j < count_; ++j) {
            if (j != i && BoxContains(boxes_[j], probe) && PointInLoop(probe, loops_[j])) {
                ++depth;
            }
        }
        const bool hole = (depth % 2) == 1;
        const bool counterClockwise = areas_[i] > 0.0f;
        // Equal flags mean the wrong winding: an area of 4 at depth 1 is a counter-clockwise hole,
        // so it is reversed and its area becomes -4.
        if (hole == counterClockwise) {
            std::reverse(loops_[i].begin(), loops_[i].end());
            areas_[i] = -areas_[i];
        }
    }
}

// A point in an island and also in its hole flips twice and ends up outside.
bool SolidLoops::Contains(b2Vec2 p) const {
    bool inside = false;
    for (int i = 0; i < count_; ++i) {
        if (BoxContains(boxes_[i], p) && PointInLoop(p, loops_[i])) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace engine

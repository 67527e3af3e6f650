#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/physics/Affine2D.h"

namespace engine {

// The closed outlines of a polygon collider, prepared for Box2D chain loops.
//
// The caller's paths are outlines of solid ground: islands, holes in them, islands in the
// holes, in any winding, possibly with repeated or nearly coincident points and tiny edges.
// A path is solid on its inside when it lies inside an even number of the collider's other
// paths (an island) and solid on its outside when that number is odd (a hole): the even-odd
// rule, the same one that decides whether a point is in the sand. Box2D's chain edges collide
// only on their right-hand side, so islands are wound counter-clockwise and holes clockwise:
// the solid is always on the left of the walking direction and the empty side faces the balls.
//
// Points closer than kWeldDistance to the previous kept point are dropped (Box2D refuses chain
// vertices closer than b2_linearSlop), paths left with fewer than three points or no area are
// skipped. The caller's data is never changed; the prepared loops live in this object, whose
// buffers are reused from one build to the next.
class SolidLoops {
  public:
    static constexpr float kWeldDistance = 2.0f * b2_linearSlop;

    // Rebuilds the loops from `paths`, each point mapped into the body's frame by `map`.
    // Non-finite points are dropped.
    void Build(const std::vector<std::vector<Vector2>>& paths, const Affine2D& map);
    void Clear() { count_ = 0; }

    int loopCount() const { return count_; }
    const std::vector<b2Vec2>& loop(int index) const { return loops_[index]; }
    // Whether `p` (in the body's frame) lies in the solid: inside an odd number of loops.
    bool Contains(b2Vec2 p) const;

    // Helpers shared with the tests and the triangulation of solid polygons.
    static float SignedArea(const std::vector<b2Vec2>& loop);
    static bool PointInLoop(b2Vec2 p, const std::vector<b2Vec2>& loop);
    // Drops consecutive points closer than `distance` (the loop is closed: the last point is
    // also compared with the first).
    static void Weld(std::vector<b2Vec2>& loop, float distance);

  private:
    void OrientByNesting();

    std::vector<std::vector<b2Vec2>> loops_;  // the first count_ entries are in use
    std::vector<b2AABB> boxes_;
    std::vector<float> areas_;
    int count_ = 0;
};

}  // namespace engine

/*
 * Turns the point list into separate two-sided Box2D edge fixtures, joining each kept point to the
 * one kept before it. Fewer than two kept points give no fixture.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <box2d/b2_edge_shape.h>

#include "platform/physics/B2Convert.h"
#include "platform/physics/FixtureSink.h"
#include "platform/physics/SolidLoops.h"

namespace engine {

void EdgeCollider2D::setPoints(const std::vector<Vector2>& points) {
    points_ = points;
    MarkShapeDirty();
}

void EdgeCollider2D::CreateShapes(FixtureSink& sink) {
    // Two-sided edges, one fixture each: Box2D's chains collide from one side only.
    constexpr float kMin = SolidLoops::kWeldDistance;
    bool havePrevious = false;
    b2Vec2 previous{};
    for (const Vector2& p : points_) {
        if (!IsFinite(p)) {
            continue;
        }
        const b2Vec2 at = ToB2(sink.map.Apply(p + offset()));
        // Distance is measured from the last kept point, after mapping into the body's frame. A
        // skipped point leaves `previous` alone, so a run of tiny steps still yields an edge once
        // it has gone far enough.
        if (havePrevious && b2DistanceSquared(previous, at) <= kMin * kMin) {
            continue;
        }
        if (havePrevious) {
            b2EdgeShape edge;
            edge.SetTwoSided(previous, at);
            sink.Add(edge);
        }
        previous = at;
        havePrevious = true;
    }
}

}  // namespace engine

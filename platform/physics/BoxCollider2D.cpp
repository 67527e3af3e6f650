/*
 * Supplies the rectangle as one convex polygon: a changed size marks the shape dirty, and
 * CreateShapes passes its mapped corners to the sink.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/b2_math.h>

#include <cmath>

#include "platform/physics/B2Convert.h"
#include "platform/physics/FixtureSink.h"

namespace engine {

void BoxCollider2D::setSize(Vector2 size) {
    if (!(size_ == size)) {
        size_ = size;
        MarkShapeDirty();
    }
}

void BoxCollider2D::CreateShapes(FixtureSink& sink) {
    const Vector2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    const Vector2 c = offset();
    // Mapping corner by corner lets a skewing map produce a parallelogram, which is still convex.
    const b2Vec2 corners[4] = {
        ToB2(sink.map.Apply(c + Vector2{-h.x, -h.y})), ToB2(sink.map.Apply(c + Vector2{h.x, -h.y})),
        ToB2(sink.map.Apply(c + Vector2{h.x, h.y})), ToB2(sink.map.Apply(c + Vector2{-h.x, h.y}))};
    sink.AddConvex(corners, 4);  // nothing when scaled flat
}

}  // namespace engine

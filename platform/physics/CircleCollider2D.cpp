#include "platform/physics/CircleCollider2D.h"

#include <box2d/b2_circle_shape.h>

#include <cmath>

#include "platform/physics/B2Convert.h"
#include "platform/physics/FixtureSink.h"

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    if (radius_ != radius) {
        radius_ = radius;
        MarkShapeDirty();
    }
}

void CircleCollider2D::CreateShapes(FixtureSink& sink) {
    const float r = std::fabs(radius_) * sink.radiusScale;
    // A disc scaled down to nothing has no shape (a ball shrinking away in a hole).
    if (!std::isfinite(r) || r < b2_linearSlop) {
        return;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(sink.map.Apply(offset()));
    circle.m_radius = r;
    sink.Add(circle);
}

}  // namespace engine

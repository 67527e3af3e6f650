/*
 * Creates fixtures on the sink's body from its shared definition, and screens convex polygons
 * before Box2D builds a hull from them.
 */
#include "platform/physics/FixtureSink.h"

#include <box2d/b2_body.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace engine {

namespace {

// Box2D asserts on hulls that collapse; such corners make no useful shape anyway.
bool SolidEnough(const b2Vec2* corners, int count) {
    constexpr float kMinEdge = 2.0f * b2_linearSlop;
    float twiceArea = 0.0f;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& a = corners[i];
        const b2Vec2& b = corners[(i + 1) % count];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
            return false;
        }
        // Compares all pairs, not just neighbours, because Box2D welds close corners wherever they
        // stand in the list.
        for (int j = i + 1; j < count; ++j) {
            if (b2DistanceSquared(a, corners[j]) <= kMinEdge * kMinEdge) {
                return false;
            }
        }
        // Shoelace sum: the unit square taken counter-clockwise gives 2, so area 1; clockwise
        // gives -2, hence the fabs below.
        twiceArea += b2Cross(a, b);
    }
    return std::fabs(twiceArea) * 0.5f > kMinEdge * kMinEdge;
}

}  // namespace

b2Fixture* FixtureSink::Add(const b2Shape& shape) {
    // Works on a copy so that `def` never keeps a pointer to the caller's shape, which may be a
    // local as in AddConvex; CreateFixture clones the shape.
    b2FixtureDef copy = def;
    copy.shape = &shape;
    return body->CreateFixture(&copy);
}

b2Fixture* FixtureSink::AddConvex(const b2Vec2* corners, int count) {
    if (count < 3 || count > b2_maxPolygonVertices || !SolidEnough(corners, count)) {
        return nullptr;
    }
    b2PolygonShape polygon;
    polygon.Set(corners, count);
    return Add(polygon);
}

}  // namespace engine

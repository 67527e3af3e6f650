#pragma once
#include <box2d/b2_fixture.h>

#include "platform/physics/Affine2D.h"

class b2Body;
class b2Shape;

namespace engine {

// What a collider needs to put its shapes on a body: the body, how its local points map into
// the body's frame, the scale of its radii and the fixture settings (material, trigger flag,
// filter, the collider as user data).
struct FixtureSink {
    b2Body* body = nullptr;
    Affine2D map;
    float radiusScale = 1.0f;
    b2FixtureDef def;
    bool staticShape = false;  // the body never moves by itself (static or kinematic)

    b2Fixture* Add(const b2Shape& shape);
    // A convex polygon of 3 to 8 corners in the body's frame; null (nothing added) when it is
    // too thin or too small for Box2D.
    b2Fixture* AddConvex(const b2Vec2* corners, int count);
};

}  // namespace engine

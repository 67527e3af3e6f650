#pragma once
#include <box2d/b2_fixture.h>

namespace engine {

class Collider2D;

// The collider a fixture was made for (stored as the fixture's user data).
inline Collider2D* FixtureOwner(const b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

}  // namespace engine

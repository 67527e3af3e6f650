/*
 * Answers Box2D's question whether two fixtures may make a contact, checking sensors first and
 * then the layers of the owning colliders.
 */
#include "platform/physics/LayerContactFilter.h"

#include <box2d/b2_fixture.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureOwner.h"

namespace engine {

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor()) {
        return false;
    }
    const Collider2D* ca = FixtureOwner(*a);
    const Collider2D* cb = FixtureOwner(*b);
    // Without an owner there is no layer to look up, so the pair collides.
    if (!ca || !cb) {
        return true;
    }
    return layers_.Collides(ca->gameObject().layer(), cb->gameObject().layer());
}

}  // namespace engine

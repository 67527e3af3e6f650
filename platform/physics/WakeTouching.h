#pragma once
#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace engine {

// Wakes the bodies resting on a fixture that is about to go, so that none is left asleep in
// the air where the ground was.
inline void WakeTouching(b2Body& body, const b2Fixture& fixture) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        if ((contact->GetFixtureA() == &fixture || contact->GetFixtureB() == &fixture) &&
            contact->IsTouching()) {
            edge->other->SetAwake(true);
        }
    }
}

}  // namespace engine

/*
 * Turns the physics world's contacts and overlaps into enter, stay and exit events, then calls the
 * matching component callbacks. Collect takes collisions from Box2D's contact list and triggers
 * from its own overlap scan, merges the touches of a collider pair into one event, and uses the
 * pair trackers to tell new, continuing and ended pairs apart. Deliver comes after it and reads
 * contact points through indices into points_, so that buffer must stay unchanged in between. In a
 * pair, a is the collider with the lower instance id. Events are checked again at delivery,
 * because an earlier callback may have removed a collider.
 */
#include "platform/physics/ContactDispatch2D.h"

#include "platform/engine/SafeCall.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

namespace {

class CollectFixtures final : public b2QueryCallback {
  public:
    explicit CollectFixtures(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        // Returning true keeps the query going; false would end it at the first hit.
        return true;
    }

  private:
    std::vector<b2Fixture*>& out_;
};

// A point of the shape's child, used to tell whether it lies inside a solid chain outline.
b2Vec2 InnerPoint(const b2Shape& shape, int child, const b2Transform& xf) {
    b2AABB box;
    shape.ComputeAABB(&box, xf, child);
    if (shape.GetType() == b2Shape::e_circle) {
        return b2Mul(xf, static_cast<const b2CircleShape&>(shape).m_p);
    }
    // In world space, like the circle's centre above, because the box was computed under xf.
    return box.GetCenter();
}

}  // namespace

// Forgetting the tracked pairs sends no exits, and a pair still touching at the next Collect
// enters anew.
void ContactDispatch2D::Clear() {
    collisions_.Clear();
    triggers_.Clear();
    events_.clear();
}

// ---- collecting ----

void ContactDispatch2D::Collect(std::uint64_t step) {
    events_.clear();
    points_.clear();
    // Each kind of event comes out sorted by collider ids; merging the runs keeps it so.
    CollectCollisions();
    MergeTouches(collisionTouches_, false, step);
    // The run ends are kept as indices, because later events can make the vector reallocate and
    // would invalidate iterators.
    const std::size_t collisionsEnd = events_.size();
    CollectTriggers();
    MergeTouches(triggerTouches_, true, step);
    const std::size_t triggersEnd = events_.size();
    // Lets Sweep tell a pair that came apart from one whose collider left the world, since leaving
    // sends no exit.
    const auto live = [this](const Collider2D& c) { return world_.InWorld(c); };
    collisions_.Sweep(step, live, [this](Collider2D& a, Collider2D& b) {
        AddEvent(Kind::Exit, false, a, b, 0, 0);
    });
    const std::size_t collisionExitsEnd = events_.size();
    triggers_.Sweep(step, live, [this](Collider2D& a, Collider2D& b) {
        AddEvent(Kind::Exit, true, a, b, 0, 0);
    });
    const auto byPair = [](const Event& x, const Event& y) {
        if (x.idA != y.idA) {
            return x.idA < y.idA;
        }
        if (x.idB != y.idB) {
            return x.idB < y.idB;
        }
        // false sorts before true, so when a pair has both an ended collision and a new trigger
        // overlap, the collision exit is delivered first.
        return x.trigger < y.trigger;
    };
    const auto at = [this](std::size_t i) { return events_.begin() + static_cast<long>(i); };
    // Each merge extends the sorted front part by one run. With run ends at 3, 5 and 6 and eight
    // events in total, it joins 0-3 with 3-5, then 0-5 with 5-6, then 0-6 with 6-8.
    std::inplace_merge(at(0), at(collisionsEnd), at(triggersEnd), byPair);
    std::inplace_merge(at(0), at(triggersEnd), at(collisionExitsEnd), byPair);
    std::inplace_merge(at(0), at(collisionExitsEnd), events_.end(), byPair);
}

void ContactDispatch2D::CollectCollisions() {
    collisionTouches_.clear();
    touchPoints_.clear();
    for (b2Contact* contact = world_.box2d().GetContactList(); contact;
         contact = contact->GetNext()) {
        // Box2D lists a contact as soon as the enlarged boxes of two fixtures overlap, so being in
        // the list does not yet mean touching.
        if (!contact->IsTouching() || !contact->IsEnabled()) {
            continue;
        }
        Collider2D* a = FixtureOwner(*contact->GetFixtureA());
        Collider2D* b = FixtureOwner(*contact->GetFixtureB());
        if (!a || !b || a == b || !world_.InWorld(*a) || !world_.InWorld(*b)) {
            continue;
        }
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        b2Vec2 normal = manifold.normal;  // from fixture A to fixture B
        // Swapping the colliders reverses the normal too, so it still points from a to b. Without
        // the swap, one pair could appear in both orders and be tracked as two.
        if (b->GetInstanceID() < a->GetInstanceID()) {
            std::swap(a, b);
            normal = -normal;
        }
        // The touch refers to its points by position in touchPoints_, which stays valid while that
        // vector grows.
        Touch touch{a, b, static_cast<int>(touchPoints_.size()), 0};
        // The count comes from the local manifold because b2WorldManifold carries none; its array
        // entries beyond this count are not filled in.
        const int count = contact->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) {
            // As the lower-id collider sees it: the normal points from the other one to it.
            touchPoints_.push_back(
                {FromB2(manifold.points[i]), FromB2(-normal), manifold.separations[i]});
        }
        touch.pointCount = count;
        collisionTouches_.push_back(touch);
    }
}

void ContactDispatch2D::CollectTriggers() {
    triggerTouches_.clear();
    // Triggers are not read from the contact list: Box2D makes no contact between two bodies when
    // neither is dynamic, while here a rigidbody of whatever type on one side is enough.
    for (Collider2D* c : world_.colliders()) {
        if (c->isTrigger() && world_.InWorld(*c)) {
            ScanTrigger(*c);
        }
    }
}

void ContactDispatch2D::ScanTrigger(Collider2D& trigger) {
    b2Body& body = *trigger.state_->body;
    const bool triggerHasBody = static_cast<bool>(trigger.state_->rigidbody);
    // The collector writes into candidates_ by reference, so clearing that vector for a new child
    // also resets the collector.
    CollectFixtures collect(candidates_);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (FixtureOwner(*f) != &trigger) {
            continue;
        }
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            candidates_.clear();
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body.GetTransform(), i);
            world_.box2d().QueryAABB(&collect, box);
            // The query reports a fixture once per child it hits, so a long chain can turn up many
            // times. Sorting by address serves just to bring duplicates together; MergeTouches
            // later puts the touches in id order.
            std::sort(candidates_.begin(), candidates_.end());
            candidates_.erase(std::unique(candidates_.begin(), candidates_.end()),
                              candidates_.end());
            for (b2Fixture* g : candidates_) {
                Collider2D* other = FixtureOwner(*g);
                // Fixtures on the same body move together and are not reported against each other.
                if (!other || other == &trigger || g->GetBody() == &body ||
                    !world_.InWorld(*other)) {
                    continue;
                }
                // Two triggers meet once, from the lower id's side.
                if (other->isTrigger() && other->GetInstanceID() < trigger.GetInstanceID()) {
                    continue;
                }
                if (!triggerHasBody && !other->state_->rigidbody) {
                    continue;  // static against static never reports
                }
                if (!world_.layers().Collides(trigger.gameObject().layer(),
                                              other->gameObject().layer())) {
                    continue;
                }
                // The query works with enlarged boxes and gives mere candidates; the exact shape
                // test decides.
                if (!Overlaps(*f, i, *g)) {
                    continue;
                }
                Collider2D* a = &trigger;
                Collider2D* b = other;
                if (b->GetInstanceID() < a->GetInstanceID()) {
                    std::swap(a, b);
                }
                // Trigger touches carry no points. The same pair may be added again for another
                // child or fixture, and MergeTouches reduces these to one event.
                triggerTouches_.push_back({a, b, 0, 0});
            }
            AddInsideOutlines(trigger, *f, i);
        }
    }
}

void ContactDispatch2D::AddInsideOutlines(Collider2D& trigger, const b2Fixture& f, int child) {
    // A trigger deep inside solid sand touches none of the outline's edges, so the broad phase
    // never offers the outline: ask the solid outlines about their inside directly.
    const b2Vec2 inner = InnerPoint(*f.GetShape(), child, f.GetBody()->GetTransform());
    for (Collider2D* outline : world_.colliders()) {
        // UpdatesInPlace serves here as the mark of an outline collider, so an override that
        // returns true also opts its class into this inside test.
        if (outline == &trigger || outline->isTrigger() || !outline->UpdatesInPlace() ||
            !world_.InWorld(*outline) || outline->state_->body == f.GetBody()) {
            continue;
        }
        // This test and the layer test below repeat those in ScanTrigger. Changing one place alone
        // would make a pair report at the outline's edge but not deep inside, or the other way
        // round.
        if (!trigger.state_->rigidbody && !outline->state_->rigidbody) {
            continue;
        }
        if (!world_.layers().Collides(trigger.gameObject().layer(),
                                      outline->gameObject().layer())) {
            continue;
        }
        // Taken from world space into the outline's body frame, which ContainsLocal expects.
        const b2Vec2 local = b2MulT(outline->state_->body->GetTransform(), inner);
        if (outline->ContainsLocal(FromB2(local))) {
            Collider2D* a = &trigger;
            Collider2D* b = outline;
            if (b->GetInstanceID() < a->GetInstanceID()) {
                std::swap(a, b);
            }
            triggerTouches_.push_back({a, b, 0, 0});
        }
    }
}

bool ContactDispatch2D::Overlaps(const b2Fixture& trigger, int child,
                                 const b2Fixture& other) const {
    const b2Shape& shapeA = *trigger.GetShape();
    const b2Shape& shapeB = *other.GetShape();
    const b2Transform& xfA = trigger.GetBody()->GetTransform();
    const b2Transform& xfB = other.GetBody()->GetTransform();
    b2AABB boxA;
    shapeA.ComputeAABB(&boxA, xfA, child);
    for (int j = 0; j < shapeB.GetChildCount(); ++j) {
        b2AABB boxB;
        shapeB.ComputeAABB(&boxB, xfB, j);
        // The cheap box test comes first and spares most distant children the exact shape test.
        if (b2TestOverlap(boxA, boxB) && b2TestOverlap(&shapeA, child, &shapeB, j, xfA, xfB)) {
            return true;
        }
    }
    // A chain outline is only a line: the trigger may lie wholly inside the solid it bounds.
    if (shapeB.GetType() == b2Shape::e_chain) {
        const Collider2D* owner = FixtureOwner(other);
        // One inner point stands for the whole trigger child. The owner is asked about its entire
        // shape, not just the chain piece at hand, because a piece alone encloses nothing.
        const b2Vec2 p = b2MulT(xfB, InnerPoint(shapeA, child, xfA));
        return owner && owner->ContainsLocal(FromB2(p));
    }
    return false;
}

void ContactDispatch2D::MergeTouches(std::vector<Touch>& touches, bool trigger,
                                     std::uint64_t step) {
    // Sorting brings the touches of one pair together, which the grouping below depends on. It is
    // stable, so a pair's contacts keep the order they were found in, and that order decides which
    // points survive the cap.
    std::stable_sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
        if (x.a->GetInstanceID() != y.a->GetInstanceID()) {
            return x.a->GetInstanceID() < y.a->GetInstanceID();
        }
        return x.b->GetInstanceID() < y.b->GetInstanceID();
    });
    PairTracker<Collider2D>& tracker = trigger ? triggers_ : collisions_;
    // The step to the next group is at the end of the body. For the pairs (2,5), (2,5), (2,8), the
    // first round covers indices 0 and 1 and makes one event, and the second starts at 2.
    for (std::size_t i = 0; i < touches.size();) {
        std::size_t end = i + 1;
        while (end < touches.size() && touches[end].a == touches[i].a &&
               touches[end].b == touches[i].b) {
            ++end;
        }
        const int first = static_cast<int>(points_.size());
        for (std::size_t k = i; k < end; ++k) {
            for (int p = 0; p < touches[k].pointCount; ++p) {
                // The cap applies to the pair, not to a single contact: three contacts with two
                // points each give six, and the first four are kept.
                if (static_cast<int>(points_.size()) - first < Collision2D::kMaxContacts) {
                    points_.push_back(touchPoints_[touches[k].firstPoint + p]);
                }
            }
        }
        Collider2D& a = *touches[i].a;
        Collider2D& b = *touches[i].b;
        // Called once per pair and step. Marking with the current step is also what keeps the
        // later Sweep from ending the pair.
        const auto touch = tracker.Mark(a, b, step);
        AddEvent(touch == PairTracker<Collider2D>::Touch::Enter ? Kind::Enter : Kind::Stay, trigger,
                 a, b, first, static_cast<int>(points_.size()) - first);
        i = end;
    }
}

// Gives the velocity from before the step, so a ball that has just bounced still shows the speed
// it arrived with. A collider without a rigidbody counts as standing still.
Vector2 ContactDispatch2D::VelocityOf(const Collider2D& c) const {
    const Rigidbody2D* rb = c.state_->rigidbody.get();
    const Body2D* body = rb ? rb->state_->body.get() : nullptr;
    return body ? body->stepStartVelocity() : Vector2{};
}

void ContactDispatch2D::AddEvent(Kind kind, bool trigger, Collider2D& a, Collider2D& b,
                                 int firstPoint, int pointCount) {
    Event e;
    e.kind = kind;
    e.trigger = trigger;
    e.a = Handle<Collider2D>(&a);
    e.b = Handle<Collider2D>(&b);
    // The serials are stored beside the handles, because a handle alone cannot show that its
    // collider left the world and came back before delivery.
    e.serialA = a.joinSerial();
    e.serialB = b.joinSerial();
    e.idA = a.GetInstanceID();
    e.idB = b.GetInstanceID();
    e.firstPoint = firstPoint;
    e.pointCount = pointCount;
    e.velocityA = VelocityOf(a);
    e.velocityB = VelocityOf(b);
    events_.push_back(std::move(e));
}

// ---- delivering ----

bool ContactDispatch2D::StillValid(const Event& e) const {
    const Collider2D* a = e.a.get();
    const Collider2D* b = e.b.get();
    // A collider switched off and on again in a callback is in the world but has a new serial, so
    // its old events are dropped and the overlap is judged afresh at the next Collect.
    return a && b && world_.InWorld(*a) && world_.InWorld(*b) && a->joinSerial() == e.serialA &&
           b->joinSerial() == e.serialB;
}

void ContactDispatch2D::Deliver() {
    // Callbacks may run queries or change colliders, never step: the list stays put.
    for (const Event& e : events_) {
        if (!StillValid(e)) {
            continue;
        }
        if (e.trigger) {
            DeliverTrigger(e);
        } else {
            DeliverCollision(e);
        }
    }
    events_.clear();
}

template <class Call>
bool ContactDispatch2D::DeliverTo(Collider2D& side, const Event& e, Call&& call) {
    GameObject* objects[2] = {&side.gameObject(), nullptr};
    // The rigidbody's object is added just when it differs from the collider's own; otherwise its
    // components would be called twice.
    if (const Rigidbody2D* rb = side.state_->rigidbody.get();
        rb && &rb->gameObject() != objects[0]) {
        objects[1] = &rb->gameObject();
    }
    for (GameObject* go : objects) {
        if (!go) {
            continue;
        }
        receivers_.clear();
        for (const auto& c : go->components()) {
            // Copied first, because a callback may add or remove components and so change the list
            // during the walk.
            receivers_.push_back(c.get());
        }
        for (std::size_t i = 0; i < receivers_.size(); ++i) {
            Component* c = receivers_[i];
            // Checked before each receiver, since the previous callback may have disabled or
            // destroyed either collider. The false result also tells the caller to leave out the
            // other side.
            if (!StillValid(e)) {
                return false;
            }
            if (c->alive() && c->isActiveAndEnabled()) {
                call(*c);
            }
        }
    }
    return true;
}

void ContactDispatch2D::DeliverTrigger(const Event& e) {
    // Deliver has just checked the event, so both handles can be dereferenced here.
    Collider2D& a = *e.a;
    Collider2D& b = *e.b;
    const auto send = [&e](Component& c, Collider2D& other) {
        switch (e.kind) {
            case Kind::Enter:
                SafeCall(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(other); });
                break;
            case Kind::Stay:
                SafeCall(c, "OnTriggerStay2D", [&] { c.OnTriggerStay2D(other); });
                break;
            case Kind::Exit:
                SafeCall(c, "OnTriggerExit2D", [&] { c.OnTriggerExit2D(other); });
                break;
        }
    };
    // The lower-id side hears first, and the other side hears nothing if the pair became invalid
    // meanwhile.
    if (DeliverTo(a, e, [&](Component& c) { send(c, b); })) {
        DeliverTo(b, e, [&](Component& c) { send(c, a); });
    }
}

void ContactDispatch2D::DeliverCollision(const Event& e) {
    Collider2D& a = *e.a;
    Collider2D& b = *e.b;
    const std::span<const ContactPoint2D> asA(points_.data() + e.firstPoint, e.pointCount);
    // The stored normals are as a sees them, so b gets a copy with the normals reversed.
    flipped_.assign(asA.begin(), asA.end());
    for (ContactPoint2D& p : flipped_) {
        p.normal = -p.normal;
    }
    const bool exit = e.kind == Kind::Exit;
    const Vector2 velocityA = exit ? VelocityOf(a) : e.velocityA;
    const Vector2 velocityB = exit ? VelocityOf(b) : e.velocityB;
    // Both views are built before the first callback, so receivers on one side share the same
    // values. If a moves at 2 and b at -3 along x, a sees -5 and b sees 5.
    const Collision2D seenByA(a, b, asA, velocityB - velocityA);
    const Collision2D seenByB(b, a, flipped_, velocityA - velocityB);
    const auto send = [&e](Component& c, const Collision2D& collision) {
        switch (e.kind) {
            case Kind::Enter:
                SafeCall(c, "OnCollisionEnter2D", [&] { c.OnCollisionEnter2D(collision); });
                break;
            case Kind::Stay:
                SafeCall(c, "OnCollisionStay2D", [&] { c.OnCollisionStay2D(collision); });
                break;
            case Kind::Exit:
                SafeCall(c, "OnCollisionExit2D", [&] { c.OnCollisionExit2D(collision); });
                break;
        }
    };
    if (DeliverTo(a, e, [&](Component& c) { send(c, seenByA); })) {
        DeliverTo(b, e, [&](Component& c) { send(c, seenByB); });
    }
}

}  // namespace engine

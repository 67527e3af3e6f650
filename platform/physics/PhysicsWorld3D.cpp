/*
 * Moves the 3D bodies, finds overlapping colliders and turns the differences between steps into
 * callbacks. Step integrates, then Detect fills events_ from a snapshot of the world shapes, then
 * Deliver empties that list while calling behaviours. Callbacks run only after the pair search is
 * over, so they may change the world; events are checked against it again before a call is made.
 * Bodies and colliders are held as raw pointers, so they must be removed before they are
 * destroyed. The queries walk the same collider list but compute shapes afresh.
 */
#include "platform/physics/PhysicsWorld3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SafeCall.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Keeps the order of the remaining items, which the loops over these lists follow; an item that is
// not listed changes nothing.
template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}

}  // namespace

PhysicsWorld3D::PhysicsWorld3D(Runtime& runtime) : runtime_(runtime) {
    runtime.AddHook(Phase::FixedSimulate, [this] { Step(runtime_.time().fixedDeltaTime); });
}

PhysicsWorld3D::~PhysicsWorld3D() {
    // Components may outlive the world, and their back pointer would then dangle.
    for (Rigidbody* rb : bodies_) {
        rb->state_->world = nullptr;
    }
    for (Collider* c : colliders_) {
        c->state_->world = nullptr;
    }
}

PhysicsWorld3D& PhysicsWorld3D::Current() {
    return Runtime::Current().Service<PhysicsWorld3D>();
}

void PhysicsWorld3D::setGravity(Vector3 gravity) {
    // One NaN or infinite component rejects the whole vector and the old gravity stays.
    if (std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z)) {
        gravity_ = gravity;
    } else {
        Debug::LogError("Physics: gravity must be finite");
    }
}

void PhysicsWorld3D::Add(Rigidbody& rb) {
    if (rb.state_->world == this) {
        return;
    }
    rb.state_->world = this;
    bodies_.push_back(&rb);
}

void PhysicsWorld3D::Remove(Rigidbody& rb) {
    if (rb.state_->world == this) {
        rb.state_->world = nullptr;
        EraseOne(bodies_, &rb);
    }
}

void PhysicsWorld3D::Add(Collider& c) {
    if (c.state_->world == this) {
        return;
    }
    c.state_->world = this;
    // A new number for this join, so that leaving and coming back can be told from having stayed.
    c.state_->serial = ++serials_;
    colliders_.push_back(&c);
}

void PhysicsWorld3D::Remove(Collider& c) {
    if (c.state_->world == this) {
        c.state_->world = nullptr;
        EraseOne(colliders_, &c);
    }
}

// Being registered is not enough: a collider whose object is due for destruction drops out at
// once, while still listed.
bool PhysicsWorld3D::InWorld(const Collider& c) const {
    return c.state_->world == this && c.alive() && !c.gameObject().isDestroyRequested();
}

bool PhysicsWorld3D::Accepts(const Collider& c, int layerMask) const {
    return InWorld(c) && LayerMatrix::InMask(c.gameObject().layer(), layerMask) &&
           (queriesHitTriggers_ || !c.isTrigger());
}

// ---- stepping ----

void PhysicsWorld3D::Step(float dt) {
    // With no time passing, steps_ stays put too, so touching pairs get neither a Stay nor an
    // Exit.
    if (dt <= 0.0f) {
        return;
    }
    // Walks a copy, so an Add or Remove made during integration cannot invalidate the loop.
    for (Rigidbody* rb : std::vector<Rigidbody*>(bodies_)) {
        rb->Integrate(gravity_, dt);
    }
    // Must rise before Detect: pairs are marked with this number, and the sweeps use it to find
    // those not seen in this step.
    ++steps_;
    Detect();
    Deliver();
}

void PhysicsWorld3D::Detect() {
    events_.clear();
    placed_.clear();
    for (Collider* c : colliders_) {
        if (InWorld(*c)) {
            // Shape and bounds are worked out once per collider, not once per pair: 20 colliders
            // need 20 shapes for 190 pairs.
            const Shape3D shape = c->WorldShape();
            placed_.push_back({c, c->attachedRigidbody(), shape, shape.bounds()});
        }
    }
    // Few colliders live in the park at once: every pair is checked.
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        for (std::size_t j = i + 1; j < placed_.size(); ++j) {
            const Placed* p = &placed_[i];
            const Placed* q = &placed_[j];
            // The cheap tests come before the exact overlap. A pair skipped here goes unmarked, so
            // if it was touching in the last step, for instance before a layer change, it ends
            // with an Exit.
            if ((!p->body && !q->body) || (p->body && p->body == q->body) ||
                !p->bounds.Intersects(q->bounds) ||
                !layers_.Collides(p->collider->gameObject().layer(),
                                  q->collider->gameObject().layer())) {
                continue;
            }
            const bool trigger = p->collider->isTrigger() || q->collider->isTrigger();
            // A trigger needs a body of either sort in the pair, a collision a non-kinematic one.
            // A kinematic platform against a wall without a body therefore reports nothing unless
            // one of them is a trigger.
            const bool moving =
                (p->body && !p->body->isKinematic()) || (q->body && !q->body->isKinematic());
            if ((!trigger && !moving) || !Shape3D::Overlap(p->shape, q->shape)) {
                continue;
            }
            // The lower id goes first whatever the registration order: ids 9 and 4 are tracked as
            // (4, 9), so the pair has one key and the side called first is fixed.
            if (q->collider->GetInstanceID() < p->collider->GetInstanceID()) {
                std::swap(p, q);
            }
            PairTracker<Collider>& tracker = trigger ? triggers_ : collisions_;
            const auto touch = tracker.Mark(*p->collider, *q->collider, steps_);
            AddEvent(touch == PairTracker<Collider>::Touch::Enter ? Kind::Enter : Kind::Stay,
                     trigger, *p->collider, *q->collider);
        }
    }
    const auto live = [this](const Collider& c) { return InWorld(c); };
    // Runs after the whole pair loop, since a pair not yet marked would look as if it had ended.
    collisions_.Sweep(steps_, live,
                      [this](Collider& a, Collider& b) { AddEvent(Kind::Exit, false, a, b); });
    triggers_.Sweep(steps_, live,
                    [this](Collider& a, Collider& b) { AddEvent(Kind::Exit, true, a, b); });
    std::stable_sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        if (x.idA != y.idA) {
            return x.idA < y.idA;
        }
        if (x.idB != y.idB) {
            return x.idB < y.idB;
        }
        // A collider that becomes a trigger while touching changes trackers, giving a collision
        // Exit and a trigger Enter in one step; false sorts before true, so the Exit is heard
        // first.
        return x.trigger < y.trigger;
    });
}

void PhysicsWorld3D::AddEvent(Kind kind, bool trigger, Collider& a, Collider& b) {
    // Handles rather than pointers, because an earlier callback may destroy a collider before this
    // event's turn.
    events_.push_back({kind, trigger, Handle<Collider>(&a), Handle<Collider>(&b), a.joinSerial(),
                       b.joinSerial(), a.GetInstanceID(), b.GetInstanceID()});
}

// ---- delivering ----

bool PhysicsWorld3D::StillValid(const Event& e) const {
    // The serials catch a collider that was removed and added again since detection: it is in the
    // world, but the event belongs to its earlier stay.
    const Collider* a = e.a.get();
    const Collider* b = e.b.get();
    return a && b && InWorld(*a) && InWorld(*b) && a->joinSerial() == e.serialA &&
           b->joinSerial() == e.serialB;
}

Vector3 PhysicsWorld3D::VelocityOf(const Collider& c) const {
    const Rigidbody* rb = c.attachedRigidbody();
    return rb && !rb->isKinematic() ? rb->velocity() : Vector3{};
}

template <class Call>
bool PhysicsWorld3D::DeliverTo(Collider& side, const Event& e, Call&& call) {
    // Receivers sit on the collider's own object, then on its body's object if that is another
    // one; the comparison keeps a shared object from being called twice.
    GameObject* objects[2] = {&side.gameObject(), nullptr};
    if (const Rigidbody* rb = side.attachedRigidbody(); rb && &rb->gameObject() != objects[0]) {
        objects[1] = &rb->gameObject();
    }
    for (GameObject* go : objects) {
        if (!go) {
            continue;
        }
        // Copied first, as a callback may add or remove components on the object being walked.
        receivers_.clear();
        for (const auto& c : go->components()) {
            receivers_.push_back(c.get());
        }
        for (Component* c : receivers_) {
            // Repeated before each receiver, since the previous one may have ended the contact's
            // validity; false also stops Deliver from calling the other side.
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

void PhysicsWorld3D::Deliver() {
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        if (!StillValid(e)) {
            continue;
        }
        Collider& a = *e.a;
        Collider& b = *e.b;
        if (e.trigger) {
            const auto send = [&e](Component& c, Collider& other) {
                switch (e.kind) {
                    case Kind::Enter:
                        SafeCall(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
                        break;
                    case Kind::Stay:
                        SafeCall(c, "OnTriggerStay", [&] { c.OnTriggerStay(other); });
                        break;
                    case Kind::Exit:
                        SafeCall(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
                        break;
                }
            };
            if (DeliverTo(a, e, [&](Component& c) { send(c, b); })) {
                DeliverTo(b, e, [&](Component& c) { send(c, a); });
            }
            continue;
        }
        if (e.kind == Kind::Stay) {
            continue;  // 3D behaviours hear enter and exit only
        }
        // Read once before either side is called, so a callback that changes a velocity does not
        // alter what the other side sees. With a at 3 along x and b still, a is told -3 and b is
        // told 3.
        const Vector3 va = VelocityOf(a), vb = VelocityOf(b);
        const Collision seenByA(b, vb - va);
        const Collision seenByB(a, va - vb);
        const auto send = [&e](Component& c, const Collision& collision) {
            if (e.kind == Kind::Enter) {
                SafeCall(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
            } else {
                SafeCall(c, "OnCollisionExit", [&] { c.OnCollisionExit(collision); });
            }
        };
        if (DeliverTo(a, e, [&](Component& c) { send(c, seenByA); })) {
            DeliverTo(b, e, [&](Component& c) { send(c, seenByB); });
        }
    }
}

// ---- queries ----

bool PhysicsWorld3D::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                             int layerMask) const {
    // Cleared first, so a miss leaves an empty hit and the loop can read an empty hit as nothing
    // found yet. An infinite maxDistance is accepted.
    hit = {};
    if (std::isnan(maxDistance) || maxDistance < 0.0f || ray.direction == Vector3{}) {
        return false;
    }
    for (Collider* c : colliders_) {
        RaycastHit candidate;
        if (!Accepts(*c, layerMask) || !c->Raycast(ray, candidate, maxDistance)) {
            continue;
        }
        // At equal distance the lower id wins, so the result does not depend on registration
        // order.
        if (!hit || candidate.distance < hit.distance ||
            (candidate.distance == hit.distance &&
             c->GetInstanceID() < hit.collider->GetInstanceID())) {
            hit = candidate;
        }
    }
    return static_cast<bool>(hit);
}

std::vector<Collider*> PhysicsWorld3D::OverlapSphere(Vector3 centre, float radius,
                                                     int layerMask) const {
    std::vector<Collider*> out;
    // A radius of 0 is allowed and probes a single point.
    if (!std::isfinite(radius) || radius < 0.0f) {
        return out;
    }
    const Shape3D probe = Shape3D::Sphere(centre, radius);
    for (Collider* c : colliders_) {
        if (Accepts(*c, layerMask) && Shape3D::Overlap(probe, c->WorldShape())) {
            out.push_back(c);
        }
    }
    std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) {
        return x->GetInstanceID() < y->GetInstanceID();
    });
    return out;
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/physics/ContactPoint2D.h"
#include "platform/physics/PairTracker.h"

class b2Fixture;

namespace engine {

class Collider2D;
class Component;
class PhysicsWorld2D;

// Turns what touched after a step into the collision and trigger callbacks.
//
// Collisions come from Box2D's touching contacts; trigger overlaps from the dispatcher's own
// pass over every trigger (Box2D leaves contacts between non-dynamic bodies out, but a trigger
// must also see kinematic bodies and a kinematic trigger static colliders). A pair reports only
// when at least one side has a Rigidbody2D; collisions further need a dynamic body (Box2D's
// rule), so kinematic against kinematic or static raises no collision.
//
// Contacts are merged per collider pair and compared with the previous step (PairTracker):
// enter, stay (every step, sleeping bodies included) or exit. The events are sorted by the
// colliders' instance ids and delivered one at a time after the step, never from inside
// Box2D: first to the lower-id collider's object (and its rigidbody's object when that is
// another one), then to the other side. Before every single callback both colliders must still
// be in the world with the same join serial, so each callback sees what the previous ones did;
// a collider switched off, deactivated or destroyed meanwhile receives nothing more and causes
// no exit. Callbacks go to enabled components only.
class ContactDispatch2D {
  public:
    explicit ContactDispatch2D(PhysicsWorld2D& world) : world_(world) {}

    void Collect(std::uint64_t step);
    void Deliver();
    void Clear();

  private:
    enum class Kind { Enter, Stay, Exit };
    struct Touch {
        Collider2D* a = nullptr;  // lower instance id
        Collider2D* b = nullptr;
        int firstPoint = 0;
        int pointCount = 0;
    };
    struct Event {
        Kind kind = Kind::Enter;
        bool trigger = false;
        Handle<Collider2D> a;
        Handle<Collider2D> b;
        std::uint64_t serialA = 0;
        std::uint64_t serialB = 0;
        std::int64_t idA = 0;
        std::int64_t idB = 0;
        int firstPoint = 0;  // into points_, as A sees them
        int pointCount = 0;
        Vector2 velocityA;
        Vector2 velocityB;
    };

    void CollectCollisions();
    void CollectTriggers();
    void ScanTrigger(Collider2D& trigger);
    void AddInsideOutlines(Collider2D& trigger, const b2Fixture& fixture, int child);
    bool Overlaps(const b2Fixture& trigger, int child, const b2Fixture& other) const;
    void AddEvent(Kind kind, bool trigger, Collider2D& a, Collider2D& b, int firstPoint,
                  int pointCount);
    void MergeTouches(std::vector<Touch>& touches, bool trigger, std::uint64_t step);

    bool StillValid(const Event& e) const;
    void DeliverCollision(const Event& e);
    void DeliverTrigger(const Event& e);
    template <class Call>
    bool DeliverTo(Collider2D& side, const Event& e, Call&& call);
    Vector2 VelocityOf(const Collider2D& collider) const;

    PhysicsWorld2D& world_;
    PairTracker<Collider2D> collisions_;
    PairTracker<Collider2D> triggers_;
    std::vector<Touch> collisionTouches_;
    std::vector<Touch> triggerTouches_;
    std::vector<ContactPoint2D> touchPoints_;  // as the lower-id collider sees them
    std::vector<ContactPoint2D> points_;       // merged, per event
    std::vector<Event> events_;
    std::vector<b2Fixture*> candidates_;
    std::vector<Component*> receivers_;
    std::vector<ContactPoint2D> flipped_;
};

}  // namespace engine

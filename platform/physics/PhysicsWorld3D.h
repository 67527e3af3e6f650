#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PairTracker.h"
#include "platform/physics/Shape3D.h"

namespace engine {

class Collider;
class Component;
class Rigidbody;
struct RaycastHit;

// The small 3D world of one runtime (the park, broken debris): no Box2D, no collision
// response. Once per fixed step (the two worlds step in the order they were first used) it
// integrates the non-kinematic bodies into their transforms, then finds which colliders
// overlap, compares with the previous step and delivers OnTriggerEnter/Stay/Exit and
// OnCollisionEnter/Exit under the rules of the 2D world: sorted by instance id, one at a time,
// each callback seeing what the previous ones did, nothing for colliders taken out of the world.
class PhysicsWorld3D final : public RuntimeService {
  public:
    explicit PhysicsWorld3D(Runtime& runtime);
    ~PhysicsWorld3D() override;

    static PhysicsWorld3D& Current();

    Vector3 gravity() const { return gravity_; }
    void setGravity(Vector3 gravity);
    const LayerMatrix& layers() const { return layers_; }
    void IgnoreLayerCollision(int a, int b, bool ignore) { layers_.Ignore(a, b, ignore); }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    void Step(float dt);
    bool InWorld(const Collider& collider) const;

    // Queries see the colliders where their transforms stand now.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const;
    std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, int layerMask) const;

    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);

  private:
    enum class Kind { Enter, Stay, Exit };
    struct Placed {
        Collider* collider;
        Rigidbody* body;
        Shape3D shape;
        Bounds bounds;
    };
    struct Event {
        Kind kind;
        bool trigger;
        Handle<Collider> a;
        Handle<Collider> b;
        std::uint64_t serialA;
        std::uint64_t serialB;
        std::int64_t idA;
        std::int64_t idB;
    };

    void Detect();
    void AddEvent(Kind kind, bool trigger, Collider& a, Collider& b);
    void Deliver();
    bool StillValid(const Event& e) const;
    template <class Call>
    bool DeliverTo(Collider& side, const Event& e, Call&& call);
    Vector3 VelocityOf(const Collider& collider) const;
    bool Accepts(const Collider& c, int layerMask) const;

    Runtime& runtime_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    LayerMatrix layers_;
    bool queriesHitTriggers_ = true;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::uint64_t serials_ = 0;
    std::uint64_t steps_ = 0;
    PairTracker<Collider> collisions_;
    PairTracker<Collider> triggers_;
    std::vector<Placed> placed_;
    std::vector<Event> events_;
    std::vector<Component*> receivers_;
};

}  // namespace engine

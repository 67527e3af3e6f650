#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/ContactDispatch2D.h"
#include "platform/physics/LayerMatrix.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class Joint2D;
class LayerContactFilter;
class Rigidbody2D;
struct Affine2D;

// The 2D world of one runtime, on Box2D. Created on first use; steps once per fixed step
// (Phase::FixedSimulate, after FixedUpdate), so a time scale of 0 leaves everything where it is.
//
// A step, in order:
//   1. bodies, colliders and joints that joined or changed are built (also before queries);
//   2. transforms moved by code are read into the bodies: dynamic and static bodies jump there,
//      kinematic bodies sweep there over the step (pushing and carrying what they meet);
//      collider shapes follow scale and layer changes;
//   3. Box2D steps;
//   4. moved bodies write their pose back into their transforms;
//   5. contacts and trigger overlaps are compared with the previous step and the callbacks are
//      delivered one by one (ContactDispatch2D), then joint breaks.
// Everything is walked in registration order and callbacks in instance-id order, so the same
// scene and inputs give the same results.
class PhysicsWorld2D final : public RuntimeService {
  public:
    explicit PhysicsWorld2D(Runtime& runtime);
    ~PhysicsWorld2D() override;

    // The world of the running engine (created on first use).
    static PhysicsWorld2D& Current();
    static PhysicsWorld2D* TryCurrent();

    Vector2 gravity() const;
    void setGravity(Vector2 gravity);
    const LayerMatrix& layers() const { return layers_; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    // Builds what joined or changed since the last step.
    void Flush();
    // Reads every transform into its body right away (teleporting kinematic bodies too).
    void SyncTransforms();
    void Step(float dt);
    std::uint64_t stepCount() const { return steps_; }

    // Whether the collider takes part in contacts and queries right now.
    bool InWorld(const Collider2D& collider) const;
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    b2World& box2d() { return *world_; }

    // ---- used by the components ----
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Joint2D& joint);
    void Remove(Joint2D& joint);
    void ShapeChanged(Collider2D& collider);
    void BodyTypeChanged(Rigidbody2D& body);
    void SimulatedChanged(Rigidbody2D& body);
    void JointChanged(Joint2D& joint);

  private:
    struct Geometry;

    void CreateBody(Rigidbody2D& body);
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void BuildShapes(Collider2D& collider);
    Geometry GeometryOf(const Collider2D& collider) const;
    Rigidbody2D* FindRigidbody(const Collider2D& collider) const;
    void CreateJoint(Joint2D& joint);
    void DestroyJoint(Joint2D& joint);
    void DetachJoints(const b2Body& body);
    void WakeAround(const Collider2D& collider);
    void WakeAround(b2Body& body);

    void SyncBodies(float dt);
    void SyncBody(Rigidbody2D& rb, float dt);
    void SyncStatic(Body2D& body);
    void SyncGeometry();
    void WriteBack();
    void CheckJoints(float dt);
    void DeliverJointBreaks();

    Runtime& runtime_;
    LayerMatrix layers_;
    std::unique_ptr<LayerContactFilter> filter_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // anchor of joints without a connected body
    bool queriesHitTriggers_ = true;

    std::vector<Rigidbody2D*> rigidbodies_;  // registered, in order
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Handle<Joint2D>> brokenJoints_;
    bool dirty_ = false;
    std::uint64_t serials_ = 0;
    std::uint64_t steps_ = 0;
    ContactDispatch2D dispatch_;
};

}  // namespace engine

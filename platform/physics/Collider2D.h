#pragma once
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Affine2D.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/Transient.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;
struct FixtureSink;

// Base of the 2D colliders: a shape in the x-y plane that collides with others or, as a
// trigger, only reports overlaps. A collider belongs to the first Rigidbody2D found on its
// object or above it; without one it is static, standing where its transform is.
//
// Disabled colliders and colliders of inactive objects are not in the world: they neither
// collide nor report, and taking a collider out sends no exit callbacks. Putting it back over
// an existing overlap reports an enter at the next step.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // The body this collider moves with; null for a static collider or one not in the world.
    Rigidbody2D* attachedRigidbody() const;
    // World extent of the shape as it stands in the world; empty (size 0 at the transform)
    // while the collider is not in the world.
    Bounds bounds() const;
    // Whether the world point lies inside the shape (never for edges).
    bool OverlapPoint(Vector2 point) const;
    // Changes each time the collider (re)enters the world; contact bookkeeping uses it to tell
    // a collider that came back from one that stayed.
    std::uint64_t joinSerial() const { return state_->serial; }
    // How many times the world built this collider's shapes since it joined (diagnostics: a
    // resting shape should not be rebuilt at every step).
    int shapeBuilds() const { return state_->builds; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other) = default;

    // Shape parameters changed: the fixtures are rebuilt before the next step or query.
    void MarkShapeDirty();

    // Puts the collider's fixtures on sink.body (its old fixtures are gone already unless
    // the collider keeps them itself, see ReleaseShapes).
    virtual void CreateShapes(FixtureSink& sink) = 0;
    // Removes the collider's fixtures from `body`.
    virtual void ReleaseShapes(b2Body& body);
    // Whether a point in the body's frame lies in the shape.
    virtual bool ContainsLocal(Vector2 point) const;
    // Whether CreateShapes updates its fixtures in place rather than after ReleaseShapes.
    virtual bool UpdatesInPlace() const { return false; }

  private:
    friend class PhysicsWorld2D;
    friend class PhysicsQueries2D;  // asks about insides
    friend class ContactDispatch2D;
    friend class PhysicsTypes;

    struct State {
        PhysicsWorld2D* world = nullptr;  // set while registered
        std::uint64_t serial = 0;         // new each time the collider (re)joins the world
        Handle<Rigidbody2D> rigidbody;    // the body carrying the fixtures, if any
        std::unique_ptr<Body2D> ownBody;  // the static body of a collider without rigidbody
        b2Body* body = nullptr;           // whichever carries the fixtures
        bool attachDirty = true;
        bool shapeDirty = true;
        bool wakeOthers = true;  // a fresh join: wake bodies the new shapes overlap
        bool hasFixtures = false;
        Affine2D map;  // the mapping the fixtures were built with
        float radiusScale = 1.0f;
        int layer = 0;
        int builds = 0;
    };

    bool isTrigger_ = false;
    Vector2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    Transient<State> state_;
};

}  // namespace engine

#pragma once
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Transient.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld2D;
class ReferenceMap;
class Rigidbody2D;

// Base of the 2D joints. A joint ties the Rigidbody2D on its own object to `connectedBody`, or
// to a fixed point of the world when there is none. It is active while both bodies are in the
// world. When the force it needs to hold exceeds `breakForce` (or the torque `breakTorque`)
// after a step, it breaks: it lets go, its object receives OnJointBreak2D and the joint
// component is destroyed at the end of the frame.
class Joint2D : public Component {
  public:
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);
    float breakForce() const { return breakForce_; }
    void setBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float torque) { breakTorque_ = torque; }

    // `anchor` is in the own object's local space; `connectedAnchor` in the connected body's
    // local space, or in world space without one. With autoConfigureConnectedAnchor the
    // connected anchor is taken where the anchor stands when the joint starts.
    Vector2 anchor() const { return anchor_; }
    void setAnchor(Vector2 anchor);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vector2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void setAutoConfigureConnectedAnchor(bool on);

    Rigidbody2D* attachedRigidbody() const;
    // Whether the joint currently holds its bodies together.
    bool isActive() const { return state_->joint != nullptr; }
    bool isBroken() const { return state_->broken; }
    // What the joint applied at the last step (newtons and newton-metres).
    Vector2 reactionForce() const { return state_->reactionForce; }
    float reactionTorque() const { return state_->reactionTorque; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;

  protected:
    Joint2D() = default;
    Joint2D(const Joint2D&) = default;

    // Rebuilds the Box2D joint (settings changed).
    void MarkDirty();

    // Fills what every Box2D joint definition shares: the bodies, the anchors and the pose
    // they keep. `Def` is a b2WeldJointDef, b2RevoluteJointDef, ...
    template <class Def>
    void FillJointDef(Def& def, b2Body& own, b2Body& other);

    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigure_ = true;
    // Creates the Box2D joint between `own` and `other` (the world's ground body when there is
    // no connected body).
    virtual b2Joint* CreateJoint(b2World& world, b2Body& own, b2Body& other,
                                 bool otherIsGround) = 0;

  private:
    friend class PhysicsWorld2D;
    friend class PhysicsTypes;

    struct State {
        PhysicsWorld2D* world = nullptr;
        b2Joint* joint = nullptr;
        bool broken = false;
        Vector2 reactionForce;
        float reactionTorque = 0.0f;
    };

    Handle<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    Transient<State> state_;
};

}  // namespace engine

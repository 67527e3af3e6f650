/*
 * Ties the JSON names of the 2D and 3D physics components and their fields to C++ types and member
 * pointers. RegisterPhysicsTypes calls PhysicsTypes::Register, which gets a builder from the
 * TypeRegistry for each component; for colliders and 2D joints a shared helper adds the base
 * class's fields before the component's own. The strings are what scene data is matched against,
 * so changing one breaks existing data, while a member can be renamed freely. The FieldCodec
 * specialization has to stand above Register, where the bodyType field is used.
 */
#include "platform/physics/PhysicsTypes.h"

#include <string>

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

// Body types are written by name ("Dynamic", "Kinematic", "Static") or by the engine's number.
template <>
struct FieldCodec<RigidbodyType2D> {
    // Names are matched with their exact case, so "dynamic" is refused. A name returns early and
    // never reaches the number checks.
    static void Read(const nlohmann::json& j, RigidbodyType2D& out, LoadContext& ctx) {
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            if (name == "Dynamic") {
                out = RigidbodyType2D::Dynamic;
            } else if (name == "Kinematic") {
                out = RigidbodyType2D::Kinematic;
            } else if (name == "Static") {
                out = RigidbodyType2D::Static;
            } else {
                ctx.Fail("unknown body type '" + name + "' (Dynamic, Kinematic or Static)");
            }
            return;
        }
        // The type test runs first, because get<int>() throws nlohmann's own error on an array or
        // null. A value written as 1.0 is refused too, since it parses as a float.
        if (!j.is_number_integer() || j.get<int>() < 0 || j.get<int>() > 2) {
            ctx.Fail("expected a body type: \"Dynamic\", \"Kinematic\", \"Static\" or 0 to 2");
        }
        // The number becomes the enumerator directly, so renumbering RigidbodyType2D would change
        // what stored numbers mean.
        out = static_cast<RigidbodyType2D>(j.get<int>());
    }
};

namespace {
// Recovers the component type from a builder type, since the helpers below are templates on the
// builder alone. The general form is left undefined, so passing anything but a
// TypeRegistry::Builder fails to compile.
template <class Builder>
struct BuilderOwner;
template <class T>
struct BuilderOwner<TypeRegistry::Builder<T>> {
    using type = T;
};
}  // namespace

// Naming a base member gives a pointer of type bool Collider2D::*. The casts turn it into a
// pointer into T, the component being registered, which the language allows only when T derives
// from Collider2D.
template <class Builder>
void PhysicsTypes::Collider2DFields(Builder& b) {
    using T = typename BuilderOwner<Builder>::type;
    b.Field("isTrigger", static_cast<bool T::*>(&Collider2D::isTrigger_))
        .Field("offset", static_cast<Vector2 T::*>(&Collider2D::offset_))
        .Field("friction", static_cast<float T::*>(&Collider2D::friction_))
        .Field("bounciness", static_cast<float T::*>(&Collider2D::bounciness_));
}

// Uses the same casts as Collider2DFields. A connectedBody that was never set makes PhysicsWorld2D
// tie the joint to its ground body, and the two break limits are compared with the joint's
// reaction after each step.
template <class Builder>
void PhysicsTypes::Joint2DFields(Builder& b) {
    using T = typename BuilderOwner<Builder>::type;
    b.Field("connectedBody", static_cast<Handle<Rigidbody2D> T::*>(&Joint2D::connectedBody_))
        .Field("enableCollision", static_cast<bool T::*>(&Joint2D::enableCollision_))
        .Field("breakForce", static_cast<float T::*>(&Joint2D::breakForce_))
        .Field("breakTorque", static_cast<float T::*>(&Joint2D::breakTorque_));
}

template <class Builder>
void PhysicsTypes::ColliderFields(Builder& b) {
    using T = typename BuilderOwner<Builder>::type;
    b.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger_));
}

void PhysicsTypes::Register() {
    TypeRegistry& r = TypeRegistry::Instance();

    // velocity and angularVelocity are starting values, copied into the Box2D body when
    // PhysicsWorld2D creates it. angularVelocity is in degrees per second: 90 becomes about 1.57
    // radians per second.
    r.Component<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::bodyType_)
        .Field("simulated", &Rigidbody2D::simulated_)
        .Field("mass", &Rigidbody2D::mass_)
        .Field("gravityScale", &Rigidbody2D::gravityScale_)
        .Field("drag", &Rigidbody2D::drag_)
        .Field("angularDrag", &Rigidbody2D::angularDrag_)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation_)
        .Field("velocity", &Rigidbody2D::velocity_)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity_);

    // The builder needs a name because the helper takes it by non-const reference, which cannot
    // bind to a temporary.
    auto circle = r.Component<CircleCollider2D>("CircleCollider2D");
    Collider2DFields(circle);
    circle.Field("radius", &CircleCollider2D::radius_);

    auto box = r.Component<BoxCollider2D>("BoxCollider2D");
    Collider2DFields(box);
    box.Field("size", &BoxCollider2D::size_);

    auto polygon = r.Component<PolygonCollider2D>("PolygonCollider2D");
    Collider2DFields(polygon);
    polygon.Field("paths", &PolygonCollider2D::paths_);

    auto edge = r.Component<EdgeCollider2D>("EdgeCollider2D");
    Collider2DFields(edge);
    edge.Field("points", &EdgeCollider2D::points_);

    // For both joints the key autoConfigureConnectedAnchor is longer than the member it fills,
    // autoConfigure_; scene data has to use the long form.
    auto fixed = r.Component<FixedJoint2D>("FixedJoint2D");
    Joint2DFields(fixed);
    fixed.Field("anchor", &FixedJoint2D::anchor_)
        .Field("connectedAnchor", &FixedJoint2D::connectedAnchor_)
        .Field("autoConfigureConnectedAnchor", &FixedJoint2D::autoConfigure_);

    auto hinge = r.Component<HingeJoint2D>("HingeJoint2D");
    Joint2DFields(hinge);
    hinge.Field("anchor", &HingeJoint2D::anchor_)
        .Field("connectedAnchor", &HingeJoint2D::connectedAnchor_)
        .Field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigure_)
        .Field("useLimits", &HingeJoint2D::useLimits_)
        .Field("lowerAngle", &HingeJoint2D::lowerAngle_)
        .Field("upperAngle", &HingeJoint2D::upperAngle_)
        .Field("useMotor", &HingeJoint2D::useMotor_)
        .Field("motorSpeed", &HingeJoint2D::motorSpeed_)
        .Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque_);

    // The 3D body has a plain isKinematic flag where the 2D one has bodyType, so the two
    // components do not take the same fields.
    r.Component<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_);

    // The 3D colliders share only isTrigger; each registers its own center, whereas the 2D ones
    // get offset from their helper.
    auto box3 = r.Component<BoxCollider>("BoxCollider");
    ColliderFields(box3);
    box3.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);

    auto sphere = r.Component<SphereCollider>("SphereCollider");
    ColliderFields(sphere);
    sphere.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);

    auto capsule = r.Component<CapsuleCollider>("CapsuleCollider");
    ColliderFields(capsule);
    capsule.Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

void RegisterPhysicsTypes() {
    PhysicsTypes::Register();
}

}  // namespace engine

/*
 * Owns the Box2D world and keeps it in agreement with the engine's rigidbodies, colliders and
 * joints. Adding or changing a component mostly just marks it dirty; Flush later builds bodies,
 * attachments, shapes, masses and joints in that order, since each stage relies on earlier ones.
 * Step flushes, reads transforms in, flushes again, runs Box2D, writes poses back and then
 * delivers contacts and joint breaks. Each component's state_ links it to this world, and the raw
 * body and joint pointers held there must be cleared before their targets are destroyed.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SafeCall.h"
#include "platform/engine/Transform.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureOwner.h"
#include "platform/physics/FixtureSink.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/LayerContactFilter.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Solver passes per step: more make contacts and joints stiffer, at more cost.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A kinematic body whose transform jumps further than this in one step is teleported rather
// than swept (Box2D would clamp the sweep anyway beyond b2_maxTranslation).
constexpr float kTeleportDistance = 1.0f;
// 45 degrees: a kinematic turn of 30 degrees in one step is swept, one of 60 is a jump.
constexpr float kTeleportTurn = 0.25f * b2_pi;

Body2D::Kind KindOf(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return Body2D::Kind::Dynamic;
        case RigidbodyType2D::Kinematic:
            return Body2D::Kind::Kinematic;
        case RigidbodyType2D::Static:
            break;
    }
    return Body2D::Kind::Static;
}

// The tolerance grows with the values but never drops below 1e-6: near 1000 it is 0.001. Without
// it, rounding in a recomputed map would cause needless shape rebuilds.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
bool Near(Vector2 a, Vector2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}
bool Near(const Affine2D& a, const Affine2D& b) {
    return Near(a.ex, b.ex) && Near(a.ey, b.ey) && Near(a.origin, b.origin);
}

// Turns counter-clockwise for a positive angle. Passing minus a body's angle takes a world vector
// into the body's own frame.
Vector2 Rotate(Vector2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The shortest signed turn, in radians within plus or minus pi. From 350 to 10 degrees the plain
// difference is -340, and the remainder makes it +20.
float TurnBetween(float from, float to) {
    return std::remainder(to - from, 2.0f * b2_pi);
}

template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) {
        list.erase(it);
    }
}

class WakeQuery final : public b2QueryCallback {
  public:
    bool ReportFixture(b2Fixture* fixture) override {
        b2Body* body = fixture->GetBody();
        if (body->GetType() == b2_dynamicBody && !body->IsAwake()) {
            body->SetAwake(true);
        }
        return true;
    }
};

}  // namespace

// How a collider's points map into its body's frame. The radius has its own scale because a Box2D
// circle cannot be stretched into an ellipse.
struct PhysicsWorld2D::Geometry {
    Affine2D map;
    float radiusScale = 1.0f;
};

// ---- lifetime ----

PhysicsWorld2D::PhysicsWorld2D(Runtime& runtime)
    : runtime_(runtime),
      filter_(std::make_unique<LayerContactFilter>(layers_)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      dispatch_(*this) {
    // Box2D keeps this raw pointer, so the filter must live as long as the world uses it.
    world_->SetContactFilter(filter_.get());
    b2BodyDef ground;
    // A default body definition is static, so this body never moves; it is the partner of joints
    // that name no connected body.
    ground_ = world_->CreateBody(&ground);
    runtime.AddHook(Phase::FixedSimulate, [this] { Step(runtime_.time().fixedDeltaTime); });
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components outliving the world (never during a normal teardown) must not reach into it.
    dispatch_.Clear();
    for (Joint2D* j : joints_) {
        *j->state_ = {};
    }
    for (Collider2D* c : colliders_) {
        c->state_->ownBody.reset();
        *c->state_ = {};
    }
    for (Rigidbody2D* rb : rigidbodies_) {
        rb->state_->body.reset();
        *rb->state_ = {};
    }
}

PhysicsWorld2D& PhysicsWorld2D::Current() {
    return Runtime::Current().Service<PhysicsWorld2D>();
}

PhysicsWorld2D* PhysicsWorld2D::TryCurrent() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->TryService<PhysicsWorld2D>() : nullptr;
}

// ---- settings ----

Vector2 PhysicsWorld2D::gravity() const {
    return FromB2(world_->GetGravity());
}

// Sleeping bodies are not integrated, so without the wake-up they would hang where they are under
// the new gravity.
void PhysicsWorld2D::setGravity(Vector2 gravity) {
    if (!IsFinite(gravity)) {
        Debug::LogError("Physics2D: gravity must be finite");
        return;
    }
    world_->SetGravity(ToB2(gravity));
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        b->SetAwake(true);
    }
}

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    const bool before = layers_.IsIgnored(a, b);
    layers_.Ignore(a, b, ignore);
    // Reading the matrix back shows whether anything really changed; if not, the walk over all
    // fixtures is saved.
    if (before == layers_.IsIgnored(a, b)) {
        return;
    }
    // Existing contacts are filtered again at the next step.
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            f->Refilter();
        }
        body->SetAwake(true);
    }
}

// ---- registration ----

void PhysicsWorld2D::Add(Rigidbody2D& rb) {
    if (rb.state_->world == this) {
        return;
    }
    // The Box2D body itself is made by the next Flush. Colliders below this object that are
    // already registered may have stood on a static body or on one higher up, so they are told to
    // choose again.
    rb.state_->world = this;
    rigidbodies_.push_back(&rb);
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>(true)) {
        if (c->state_->world == this) {
            c->state_->attachDirty = true;
        }
    }
    dirty_ = true;
}

void PhysicsWorld2D::Remove(Rigidbody2D& rb) {
    if (rb.state_->world != this) {
        return;
    }
    // Box2D destroys a body's joints and fixtures along with it, so joints and colliders let go
    // first and keep no dangling pointers. The velocities are saved in the component, so a body
    // added again carries on at its old speed.
    if (Body2D* body = rb.state_->body.get()) {
        DetachJoints(body->body());
        for (Collider2D* c : colliders_) {
            if (c->state_->body == &body->body()) {
                Detach(*c);
            }
        }
        rb.velocity_ = FromB2(body->body().GetLinearVelocity());
        rb.angularVelocity_ = body->body().GetAngularVelocity() * Mathf::Rad2Deg;
    }
    *rb.state_ = {};
    EraseOne(rigidbodies_, &rb);
    dirty_ = true;
}

void PhysicsWorld2D::Add(Collider2D& c) {
    auto& s = *c.state_;
    if (s.world == this) {
        return;
    }
    s = {};
    s.world = this;
    // A fresh serial marks a new stay in the world; SimulatedChanged hands one out for the same
    // reason.
    s.serial = ++serials_;
    colliders_.push_back(&c);
    dirty_ = true;
}

void PhysicsWorld2D::Remove(Collider2D& c) {
    if (c.state_->world != this) {
        return;
    }
    // Must run before the state is cleared, because Detach needs the body pointer to release the
    // fixtures.
    Detach(c);
    *c.state_ = {};
    EraseOne(colliders_, &c);
}

void PhysicsWorld2D::Add(Joint2D& j) {
    if (j.state_->world == this) {
        return;
    }
    *j.state_ = {};
    j.state_->world = this;
    joints_.push_back(&j);
    dirty_ = true;
}

void PhysicsWorld2D::Remove(Joint2D& j) {
    if (j.state_->world != this) {
        return;
    }
    DestroyJoint(j);
    *j.state_ = {};
    EraseOne(joints_, &j);
}

void PhysicsWorld2D::ShapeChanged(Collider2D& c) {
    c.state_->shapeDirty = true;
    dirty_ = true;
}

// Without a body there is nothing to change: CreateBody will read bodyType_. ApplyMass comes last
// because Box2D recomputes a body's mass when its type changes.
void PhysicsWorld2D::BodyTypeChanged(Rigidbody2D& rb) {
    Body2D* body = rb.state_->body.get();
    if (!body) {
        return;
    }
    body->setKind(KindOf(rb.bodyType_));
    for (Collider2D* c : colliders_) {
        // Polygons are chains on bodies that never move by themselves, triangles otherwise.
        if (c->state_->body == &body->body() && c->UpdatesInPlace()) {
            c->state_->shapeDirty = true;
            dirty_ = true;
        }
    }
    rb.ApplyMass();
}

void PhysicsWorld2D::SimulatedChanged(Rigidbody2D& rb) {
    Body2D* body = rb.state_->body.get();
    if (!body) {
        return;
    }
    body->body().SetEnabled(rb.simulated_);
    if (rb.simulated_) {
        // Back in the world: its colliders' overlaps are new contacts.
        for (Collider2D* c : colliders_) {
            if (c->state_->body == &body->body()) {
                c->state_->serial = ++serials_;
            }
        }
        body->body().SetAwake(true);
    }
}

void PhysicsWorld2D::JointChanged(Joint2D& j) {
    // A joint that broke stays broken; any other is dropped here and made again with its new
    // settings by the next Flush.
    if (j.state_->world == this && !j.state_->broken) {
        DestroyJoint(j);
        dirty_ = true;
    }
}

bool PhysicsWorld2D::InWorld(const Collider2D& c) const {
    const auto& s = *c.state_;
    return s.world == this && s.body && s.hasFixtures && s.body->IsEnabled() && c.alive() &&
           !c.gameObject().isDestroyRequested();
}

// ---- building ----

void PhysicsWorld2D::Flush() {
    if (!dirty_) {
        return;
    }
    // Cleared before the work, so anything marked during the build is kept for the next Flush.
    dirty_ = false;
    for (Rigidbody2D* rb : rigidbodies_) {
        if (!rb->state_->body) {
            CreateBody(*rb);
        }
    }
    for (Collider2D* c : colliders_) {
        if (c->state_->attachDirty) {
            Attach(*c);
        }
    }
    for (Collider2D* c : colliders_) {
        if (c->state_->shapeDirty) {
            BuildShapes(*c);
        }
    }
    // Runs after the shapes are in, because adding fixtures alters Box2D's mass data; one pass per
    // body then covers all its colliders.
    for (Rigidbody2D* rb : rigidbodies_) {
        if (rb->state_->massDirty) {
            rb->ApplyMass();
        }
    }
    for (Joint2D* j : joints_) {
        // A joint whose partner was not ready has no b2Joint yet, so each later Flush with work to
        // do tries it again.
        if (!j->state_->joint && !j->state_->broken) {
            CreateJoint(*j);
        }
    }
}

void PhysicsWorld2D::CreateBody(Rigidbody2D& rb) {
    auto& s = *rb.state_;
    s.body = std::make_unique<Body2D>(*world_, rb, KindOf(rb.bodyType_));
    b2Body& b = s.body->body();
    b.GetUserData().pointer = reinterpret_cast<uintptr_t>(&rb);
    b.SetLinearVelocity(ToB2(rb.velocity_));
    // Components store degrees per second and Box2D uses radians; Remove converts back.
    b.SetAngularVelocity(rb.angularVelocity_ * Mathf::Deg2Rad);
    rb.ApplySettings();
    b.SetEnabled(rb.simulated_);
    s.massDirty = true;
}

// Walks from the collider's object up through its parents and takes the nearest rigidbody that has
// a body in this world. Unregistered ones are passed over, and bodies must already have been
// created for this to find them.
Rigidbody2D* PhysicsWorld2D::FindRigidbody(const Collider2D& c) const {
    for (const GameObject* go = &c.gameObject(); go; go = go->parent()) {
        for (Rigidbody2D* rb : go->GetComponents<Rigidbody2D>()) {
            if (rb->state_->world == this && rb->state_->body) {
                return rb;
            }
        }
    }
    return nullptr;
}

void PhysicsWorld2D::Attach(Collider2D& c) {
    auto& s = *c.state_;
    s.attachDirty = false;
    Rigidbody2D* want = FindRigidbody(c);
    // Nothing to do if the collider already stands on the right body. The last test matters when
    // the old rigidbody is gone: its handle and want are both null and would match, though the
    // collider has no body of its own.
    if (s.body && want == s.rigidbody.get() && (want || s.ownBody)) {
        return;
    }
    Detach(c);
    if (want) {
        s.rigidbody = Handle<Rigidbody2D>(want);
        s.body = &want->state_->body->body();
        want->state_->massDirty = true;
    } else {
        s.ownBody = std::make_unique<Body2D>(*world_, c, Body2D::Kind::Static);
        s.body = &s.ownBody->body();
    }
    s.shapeDirty = true;
}

void PhysicsWorld2D::Detach(Collider2D& c) {
    auto& s = *c.state_;
    if (s.body) {
        // The fixtures go while the body still exists; ownBody is reset only afterwards. The
        // rigidbody left behind needs its mass worked out again.
        c.ReleaseShapes(*s.body);
        if (Rigidbody2D* rb = s.rigidbody.get()) {
            rb->state_->massDirty = true;
            dirty_ = true;
        }
    }
    s.ownBody.reset();
    s.body = nullptr;
    s.rigidbody.reset();
    s.hasFixtures = false;
    s.attachDirty = true;
    s.shapeDirty = true;
}

PhysicsWorld2D::Geometry PhysicsWorld2D::GeometryOf(const Collider2D& c) const {
    const Transform& t = c.transform();
    const Vector3 scale = t.lossyScale();
    Geometry g;
    // A scale of (2, -3) gives a radius factor of 3: the larger size wins and mirroring is
    // ignored.
    g.radiusScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    const Rigidbody2D* rb = c.state_->rigidbody.get();
    if (!rb || &rb->gameObject() == &c.gameObject()) {
        // The body stands on the collider's own transform: only the scale shapes the points
        // (2D objects turn about z only).
        g.map = Affine2D::Scale(scale.x, scale.y);
        return g;
    }
    // Both poses come from transforms, so the map stays the same while body and collider move
    // together. With the body at (10, 0) turned 90 degrees and the collider at (10, 2), the offset
    // (0, 2) becomes (2, 0) in the body's frame.
    const Pose2D body = Body2D::ReadPose(rb->transform());
    const Quaternion rotation = t.rotation();
    const Vector3 ex = rotation * Vector3{scale.x, 0.0f, 0.0f};
    const Vector3 ey = rotation * Vector3{0.0f, scale.y, 0.0f};
    const Vector3 p = t.position();
    g.map.ex = Rotate({ex.x, ex.y}, -body.angle);
    g.map.ey = Rotate({ey.x, ey.y}, -body.angle);
    g.map.origin = Rotate(Vector2{p.x, p.y} - body.position, -body.angle);
    return g;
}

void PhysicsWorld2D::BuildShapes(Collider2D& c) {
    auto& s = *c.state_;
    s.shapeDirty = false;
    if (!s.body) {
        return;
    }
    b2Body& body = *s.body;
    const Geometry g = GeometryOf(c);
    // Colliders that update in place keep their fixtures for CreateShapes to work on; for the
    // others the old ones must go first or they would stay beside the new.
    if (!c.UpdatesInPlace()) {
        c.ReleaseShapes(body);
    }
    FixtureSink sink;
    sink.body = &body;
    sink.map = g.map;
    sink.radiusScale = g.radiusScale;
    sink.def.friction = std::max(0.0f, c.friction_);
    sink.def.restitution = std::max(0.0f, c.bounciness_);
    sink.def.density = 1.0f;
    sink.def.isSensor = c.isTrigger_;
    sink.def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // True for kinematic bodies as well as static ones, which is why BodyTypeChanged has such
    // shapes rebuilt.
    sink.staticShape = body.GetType() != b2_dynamicBody;
    c.CreateShapes(sink);
    ++s.builds;
    // Remembered so that SyncGeometry can tell whether the collider has since been scaled or moved
    // relative to its body.
    s.map = g.map;
    s.radiusScale = g.radiusScale;
    s.layer = LayerMatrix::Clamp(c.gameObject().layer());
    s.hasFixtures = false;
    // CreateShapes may have made nothing, and the body may carry other colliders' fixtures, so
    // ownership is checked. InWorld relies on the result.
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (FixtureOwner(*f) == &c) {
            s.hasFixtures = true;
            break;
        }
    }
    if (Rigidbody2D* rb = s.rigidbody.get()) {
        rb->state_->massDirty = true;
    }
    if (body.GetType() == b2_dynamicBody) {
        body.SetAwake(true);
    } else if (s.wakeOthers) {
        WakeAround(c);  // a collider switched on under sleeping bodies must reach them
    }
    s.wakeOthers = false;
}

void PhysicsWorld2D::WakeAround(const Collider2D& c) {
    b2Body& body = *c.state_->body;
    WakeQuery wake;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (FixtureOwner(*f) != &c) {
            continue;
        }
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body.GetTransform(), i);
            world_->QueryAABB(&wake, box);
        }
    }
}

// Called after a body has been teleported: the box queries reach sleepers at the new place, and
// the contact list still holds those it touched at the old one, such as a crate resting on a
// platform that has gone.
void PhysicsWorld2D::WakeAround(b2Body& body) {
    WakeQuery wake;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body.GetTransform(), i);
            world_->QueryAABB(&wake, box);
        }
    }
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        e->other->SetAwake(true);
    }
}

// ---- joints ----

void PhysicsWorld2D::CreateJoint(Joint2D& j) {
    Rigidbody2D* own = j.attachedRigidbody();
    if (!own || own->state_->world != this || !own->state_->body) {
        return;
    }
    b2Body* other = ground_;
    bool ground = true;
    // A set identity with nothing behind it means the partner is gone or not ready, which is
    // different from never having had one; only the latter is tied to the ground.
    if (j.connectedBody_.identity()) {
        Rigidbody2D* connected = j.connectedBody_.get();
        if (!connected || connected->state_->world != this || !connected->state_->body) {
            return;  // waits for its partner (or stays loose once the partner is destroyed)
        }
        other = &connected->state_->body->body();
        ground = false;
    }
    b2Body& ownBody = own->state_->body->body();
    // Box2D requires two different bodies for a joint.
    if (other == &ownBody) {
        Debug::LogWarning(j.ToString() + ": a joint cannot connect a body to itself");
        return;
    }
    b2Joint* joint = j.CreateJoint(*world_, ownBody, *other, ground);
    if (joint) {
        joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
        ownBody.SetAwake(true);
        other->SetAwake(true);
    }
    j.state_->joint = joint;
}

void PhysicsWorld2D::DestroyJoint(Joint2D& j) {
    if (j.state_->joint) {
        world_->DestroyJoint(j.state_->joint);
        j.state_->joint = nullptr;
    }
}

void PhysicsWorld2D::DetachJoints(const b2Body& body) {
    // The body can be on either side of a joint. Setting dirty_ lets the joint be rebuilt if the
    // body comes back.
    for (Joint2D* j : joints_) {
        b2Joint* joint = j->state_->joint;
        if (joint && (joint->GetBodyA() == &body || joint->GetBodyB() == &body)) {
            DestroyJoint(*j);
            dirty_ = true;
        }
    }
}

// Box2D divides the last solve's impulse by the step time: an impulse of 1 over 0.02 seconds is a
// force of 50, which breaks a joint whose limit is 40. Breaks are only recorded here, since a
// callback could change joints_ during the loop.
void PhysicsWorld2D::CheckJoints(float dt) {
    const float inverseDt = 1.0f / dt;
    for (Joint2D* j : joints_) {
        b2Joint* joint = j->state_->joint;
        if (!joint) {
            continue;
        }
        const b2Vec2 force = joint->GetReactionForce(inverseDt);
        const float torque = joint->GetReactionTorque(inverseDt);
        j->state_->reactionForce = FromB2(force);
        j->state_->reactionTorque = torque;
        if (force.Length() > j->breakForce_ || std::fabs(torque) > j->breakTorque_) {
            DestroyJoint(*j);
            j->state_->broken = true;
            brokenJoints_.emplace_back(j);
        }
    }
}

void PhysicsWorld2D::DeliverJointBreaks() {
    std::vector<Handle<Joint2D>> broken;
    broken.swap(brokenJoints_);
    for (const Handle<Joint2D>& handle : broken) {
        Joint2D* joint = handle.get();
        if (!joint) {
            continue;
        }
        // A copy, because a callback may add or remove components on the object while the loop
        // runs.
        std::vector<Component*> receivers;
        for (const auto& c : joint->gameObject().components()) {
            receivers.push_back(c.get());
        }
        for (Component* c : receivers) {
            // Checked before each call, since an earlier receiver may have destroyed the joint or
            // disabled this component.
            if (!handle || !c->alive() || !c->isActiveAndEnabled()) {
                continue;
            }
            SafeCall(*c, "OnJointBreak2D", [&] { c->OnJointBreak2D(*joint); });
        }
        // Destroyed only after the receivers have run, so they could still read the joint and its
        // last reaction.
        if (Joint2D* still = handle.get()) {
            runtime_.Destroy(*still);
        }
    }
}

// ---- stepping ----

void PhysicsWorld2D::SyncTransforms() {
    Flush();
    // A step time of 0 makes moved transforms teleport instead of sweep, and leaves MovePosition
    // and MoveRotation targets waiting for the next real step.
    SyncBodies(0.0f);
    SyncGeometry();
    Flush();
}

void PhysicsWorld2D::Step(float dt) {
    // Also guards the divisions by dt in SyncBody and CheckJoints.
    if (dt <= 0.0f) {
        return;
    }
    Flush();
    SyncBodies(dt);
    SyncGeometry();
    // Builds what SyncGeometry has just marked, so the solver works with current shapes.
    Flush();
    for (Rigidbody2D* rb : rigidbodies_) {
        if (Body2D* body = rb->state_->body.get()) {
            body->CaptureStepStartVelocity();
        }
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    // Comes before the callbacks, so they see transforms where the step left them. CheckJoints
    // likewise reads the reactions before user code can alter the joints.
    WriteBack();
    ++steps_;
    dispatch_.Collect(steps_);
    CheckJoints(dt);
    dispatch_.Deliver();
    DeliverJointBreaks();
}

void PhysicsWorld2D::SyncBodies(float dt) {
    for (Rigidbody2D* rb : rigidbodies_) {
        SyncBody(*rb, dt);
    }
    for (Collider2D* c : colliders_) {
        // Colliders on a rigidbody move with it; only those with a static body of their own need
        // following here.
        if (Body2D* own = c->state_->ownBody.get()) {
            SyncStatic(*own);
        }
    }
}

void PhysicsWorld2D::SyncStatic(Body2D& body) {
    const Pose2D now = body.ReadPose();
    if (!(now == body.synced())) {
        body.Teleport(now);
        WakeAround(body.body());
    }
}

void PhysicsWorld2D::SyncBody(Rigidbody2D& rb, float dt) {
    auto& s = *rb.state_;
    Body2D* body = s.body.get();
    s.swept = false;
    s.carried = false;
    if (!body) {
        return;
    }
    b2Body& b = body->body();
    const Pose2D now = body->ReadPose();
    // synced() is the pose transform and body last agreed on, so a difference means something
    // other than the solver moved the transform.
    const bool moved = !(now == body->synced());
    if (dt <= 0.0f || body->kind() == Body2D::Kind::Static) {
        // Outside a step (or for static bodies) a moved transform is simply where the body is.
        if (moved) {
            body->Teleport(now);
            WakeAround(b);
        }
        return;
    }
    // Taken and cleared together, so a target lasts for one step only.
    const auto movePosition = std::exchange(s.movePosition, std::nullopt);
    const auto moveRotation = std::exchange(s.moveRotation, std::nullopt);
    if (body->kind() == Body2D::Kind::Dynamic) {
        if (moved) {
            body->Teleport(now);
            b.SetAwake(true);
        }
        // Applied after the teleport, so a target wins over a moved transform; whichever half was
        // not given keeps its present value.
        if (movePosition || moveRotation) {
            b.SetTransform(movePosition ? ToB2(*movePosition) : b.GetPosition(),
                           moveRotation ? *moveRotation : b.GetAngle());
            b.SetAwake(true);
        }
        return;
    }

    // Kinematic: its own velocity, plus the move that code (or a moving parent) made of its
    // transform, or the target of MovePosition / MoveRotation, swept over this step.
    s.ownVelocity = FromB2(b.GetLinearVelocity());
    s.ownAngularVelocity = b.GetAngularVelocity();
    if (!moved && !movePosition && !moveRotation) {
        return;
    }
    const b2Vec2 ownVelocity = ToB2(s.ownVelocity);
    b2Vec2 velocity = ownVelocity;
    float angular = s.ownAngularVelocity;
    b2Vec2 position = b.GetPosition();
    float angle = b.GetAngle();
    bool jump = false;
    if (movePosition || moved) {
        const b2Vec2 target = movePosition ? ToB2(*movePosition) : ToB2(now.position);
        const b2Vec2 delta = target - position;
        if (delta.Length() > kTeleportDistance) {
            position = target;
            jump = true;
        } else {
            // Picks the speed that covers the distance in one step: 0.1 in 0.02 seconds is 5,
            // added to an own velocity of 2 to make 7. A MovePosition target replaces the own
            // velocity, so the body ends on the target.
            velocity = (movePosition ? b2Vec2_zero : ownVelocity) + (1.0f / dt) * delta;
        }
    }
    const float turnByCode = moved ? TurnBetween(body->synced().angle, now.angle) : 0.0f;
    if (moveRotation || turnByCode != 0.0f) {
        const float turn = moveRotation ? TurnBetween(angle, *moveRotation) : turnByCode;
        if (std::fabs(turn) > kTeleportTurn) {
            angle += turn;
            jump = true;
        } else {
            angular = (moveRotation ? 0.0f : s.ownAngularVelocity) + turn / dt;
        }
    }
    // Position and angle decide separately, so a long move with a small turn jumps the position
    // and still sweeps the angle.
    if (jump) {
        b.SetTransform(position, angle);
    }
    b.SetLinearVelocity(velocity);
    b.SetAngularVelocity(angular);
    b.SetAwake(true);
    s.swept = true;
    s.carried = moved && !movePosition && !moveRotation;
    if (moved) {
        // Without this the same move would be counted again in the next step.
        body->MarkSynced(now);
    }
}

void PhysicsWorld2D::SyncGeometry() {
    for (Collider2D* c : colliders_) {
        auto& s = *c->state_;
        if (!s.body) {
            continue;
        }
        const Rigidbody2D* rb = s.rigidbody.get();
        // A collider that is not on its body's object may have been moved to another parent.
        if ((!rb || &rb->gameObject() != &c->gameObject()) && FindRigidbody(*c) != rb) {
            s.attachDirty = true;
            dirty_ = true;
            // A map relative to the old body is of no use; attaching to the new one marks the
            // shape for a rebuild.
            continue;
        }
        const Geometry g = GeometryOf(*c);
        if (!Near(g.map, s.map) || !Near(g.radiusScale, s.radiusScale)) {
            s.shapeDirty = true;
            dirty_ = true;
        }
        const int layer = LayerMatrix::Clamp(c->gameObject().layer());
        // A new layer changes only what the fixtures collide with, so they are filtered again
        // rather than rebuilt.
        if (layer != s.layer) {
            s.layer = layer;
            for (b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
                if (FixtureOwner(*f) == c) {
                    f->Refilter();
                }
            }
            s.body->SetAwake(true);
        }
    }
}

void PhysicsWorld2D::WriteBack() {
    for (Rigidbody2D* rb : rigidbodies_) {
        auto& s = *rb->state_;
        Body2D* body = s.body.get();
        // A disabled body is not simulated, so its transform is left alone.
        if (!body || !body->body().IsEnabled()) {
            continue;
        }
        b2Body& b = body->body();
        switch (body->kind()) {
            case Body2D::Kind::Static:
                break;
            case Body2D::Kind::Dynamic:
                body->WriteTransform();
                break;
            case Body2D::Kind::Kinematic:
                // The swept velocity was only for this step. Putting the own one back, 2 instead
                // of 7 in the example above, stops the body from drifting on.
                if (s.swept) {
                    b.SetLinearVelocity(ToB2(s.ownVelocity));
                    b.SetAngularVelocity(s.ownAngularVelocity);
                    if (s.carried && s.ownVelocity == Vector2{} && s.ownAngularVelocity == 0.0f) {
                        // Only carried by its transform: the transform stays as code left it.
                        body->MarkSynced(body->synced());
                        break;
                    }
                }
                body->WriteTransform();
                break;
        }
    }
}

}  // namespace engine

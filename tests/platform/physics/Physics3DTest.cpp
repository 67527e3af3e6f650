// The small 3D world: park triggers and contacts, debris bodies, explosion pushes, picking.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shape3D.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// A pay spot: reacts to the object tagged "Player" only, as the park's spots do.
class PlayerSpot : public Component {
  public:
    // Has to be set before a step runs, as Note writes through it unchecked. Spot does this.
    Lines* log = nullptr;
    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
    void OnTriggerStay(Collider& other) override {
        if (other.CompareTag("Player")) {
            ++stays;
        }
    }
    // Counted rather than logged, so the log keeps only enters and exits and can be compared
    // exactly.
    int stays = 0;

  private:
    // Drops untagged objects for both events, so unlike an unfiltered listener it tells nothing
    // about other bodies leaving.
    void Note(const char* what, Collider& other) {
        if (other.CompareTag("Player")) {
            log->push_back(std::string(what) + "(" + other.gameObject().name() + ")");
        }
    }
};

// The avatar's contact rule: on layer 8 it slows down.
class LayerWatcher : public Component {
  public:
    // Set by the test after adding the component, and needed before the first contact.
    Lines* log = nullptr;
    void OnCollisionEnter(const Collision& c) override {
        // The collision's object is the one touched, not the watcher's own, so the layer logged is
        // that of the obstacle.
        log->push_back("Enter(" + c.gameObject()->name() + ", layer " +
                       std::to_string(c.gameObject()->layer()) + ")");
    }
    void OnCollisionExit(const Collision& c) override {
        log->push_back("Exit(" + c.gameObject()->name() + ")");
    }
};

// Scene builders for the 3D cases. Spots made here write to the fixture's log, which a test may
// clear between phases to look at only the later events.
class Physics3D : public enginetest::EngineTest {
  protected:
    Lines log;
    void Steps(int n) { Frames(n, 0.02f); }

    GameObject* Spot(Vector3 at) {
        GameObject* spot = Make("spot");
        spot->transform().setPosition(at);
        auto* box = spot->AddComponent<BoxCollider>();
        // One unit high, so it reaches from y = −0.5 to 0.5 around its position. An avatar
        // standing at y = 0.9 has its lower cap centred at 0.3, inside that range, and so reaches
        // the full 0.3 past the edges.
        box->setSize({2, 1, 2});
        box->setIsTrigger(true);
        spot->AddComponent<PlayerSpot>()->log = &log;
        return spot;
    }

    // The caller chooses the kinematic flag because it decides which events are raised: both kinds
    // fire triggers, but only the non-kinematic one gets collisions with a static collider.
    GameObject* Avatar(Vector3 at, bool kinematic) {
        GameObject* avatar = Make("avatar");
        avatar->setTag("Player");
        avatar->transform().setPosition(at);
        auto* rb = avatar->AddComponent<Rigidbody>();
        // Keeps a non-kinematic avatar at the height the test gives it, so only the test moves it.
        rb->setUseGravity(false);
        rb->setIsKinematic(kinematic);
        auto* capsule = avatar->AddComponent<CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        return avatar;
    }
};

TEST_F(Physics3D, ThePlayerWalkingOverASpotEntersStaysAndLeaves) {
    GameObject* spot = Spot({0, 0, 0});
    GameObject* visitor = Avatar({0, 0.5f, 0}, true);
    // Avatar tags everything it builds as "Player", so the tag has to be taken back before the
    // first step.
    visitor->setTag("Untagged");  // another body standing on the spot: ignored by the spot
    visitor->setName("visitor");
    GameObject* avatar = Avatar({-5, 0.9f, 0}, true);
    for (int i = 0; i <= 50; ++i) {
        avatar->transform().setPosition({-5.0f + 0.2f * i, 0.9f, 0});  // walked by the joystick
        Steps(1);
    }
    EXPECT_EQ(log, (Lines{"Enter(avatar)", "Exit(avatar)"}));
    // Inside while |x| < 1 + 0.3: about 2.6 / 0.2 steps.
    EXPECT_NEAR(spot->GetComponent<PlayerSpot>()->stays, 12, 2);
}

// A way to break an overlap and its undo. Both functions get both objects, so a row can act on
// either side of the pair.
struct OutAndBack3D {
    const char* name;
    std::function<void(GameObject& spot, GameObject& avatar)> out;
    std::function<void(GameObject& spot, GameObject& avatar)> back;
};

class SpotOutAndBack : public Physics3D, public ::testing::WithParamInterface<OutAndBack3D> {};

TEST_P(SpotOutAndBack, SendsNoExitAndEntersAgain) {
    GameObject* spot = Spot({0, 0, 0});
    GameObject* avatar = Avatar({0, 0.9f, 0}, true);
    Steps(2);
    // An assertion that stops the test, since the later checks mean nothing unless the overlap was
    // established first.
    ASSERT_EQ(log, (Lines{"Enter(avatar)"}));
    // From here on the log holds only what the way out and the way back cause.
    log.clear();
    GetParam().out(*spot, *avatar);
    Steps(3);
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
    GetParam().back(*spot, *avatar);
    // One step only: the new Enter has to arrive in the first step after the return, not some time
    // later.
    Steps(1);
    EXPECT_EQ(log, (Lines{"Enter(avatar)"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SpotOutAndBack,
    ::testing::Values(
        OutAndBack3D{
            "spot_collider_disabled",
            [](GameObject& s, GameObject&) { s.GetComponent<Collider>()->setEnabled(false); },
            [](GameObject& s, GameObject&) { s.GetComponent<Collider>()->setEnabled(true); }},
        OutAndBack3D{"avatar_deactivated", [](GameObject&, GameObject& a) { a.SetActive(false); },
                     [](GameObject&, GameObject& a) { a.SetActive(true); }},
        OutAndBack3D{"pooled_visitor_style",  // capsule off, then on again
                     [](GameObject&, GameObject& a) {
                         a.GetComponent<CapsuleCollider>()->setEnabled(false);
                     },
                     [](GameObject&, GameObject& a) {
                         a.GetComponent<CapsuleCollider>()->setEnabled(true);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics3D, AStaticTriggerIgnoresStaticColliders) {
    Spot({0, 0, 0});
    GameObject* post = Make("post");
    // With the tag the spot would log any event, so the empty log shows that two colliders without
    // bodies raise none.
    post->setTag("Player");
    post->AddComponent<SphereCollider>();
    Steps(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(Physics3D, TheAvatarHearsContactsWithTheLayerOfWhatItTouches) {
    GameObject* site = Make("site");
    site->setLayer(8);
    site->AddComponent<BoxCollider>()->setSize({2, 2, 2});
    // Not kinematic, which is what lets it raise collisions with a collider that has no body. The
    // kinematic counterpart is tested next.
    GameObject* avatar = Avatar({-3, 0, 0}, false);
    avatar->AddComponent<LayerWatcher>()->log = &log;
    for (int i = 0; i <= 30; ++i) {
        // From x = −3 to 3 in steps of 0.2. The box reaches 1 and the capsule 0.3, so contact
        // lasts while |x| < 1.3 and both ends of the walk are clear of it.
        avatar->transform().setPosition({-3.0f + 0.2f * i, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(log, (Lines{"Enter(site, layer 8)", "Exit(site)"}));
    // Had the contact given the body any velocity, the last step would have carried it away from
    // the x = 3 it was just set to.
    EXPECT_NEAR(avatar->transform().position().x, 3.0f, 1e-4f) << "no response: walks through";
}

TEST_F(Physics3D, AKinematicBodyAgainstAStaticColliderRaisesNoCollision) {
    GameObject* site = Make("site");
    site->AddComponent<BoxCollider>();
    // Placed inside the box from the start, so the lack of events comes from the body being
    // kinematic and not from a missed contact.
    GameObject* avatar = Avatar({0, 0, 0}, true);
    avatar->AddComponent<LayerWatcher>()->log = &log;
    Steps(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(Physics3D, DynamicBodiesFallKinematicOnesStay) {
    GameObject* debris = Make("debris");
    debris->AddComponent<BoxCollider>();
    auto* rb = debris->AddComponent<Rigidbody>();
    GameObject* held = Make("held");
    held->AddComponent<Rigidbody>()->setIsKinematic(true);
    // An impulse large enough to be obvious: the exact zero position below shows that a kinematic
    // body ignores forces as well as gravity.
    held->GetComponent<Rigidbody>()->AddForce({100, 0, 0}, ForceMode::Impulse);
    Steps(50);  // one second
    // The exact fall after one second is 4.905. Updating velocity before position at 0.02 s per
    // step gives about 5.003 instead, and the tolerance allows for that difference.
    EXPECT_NEAR(debris->transform().position().y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(held->transform().position(), Vector3::zero());
}

// The expected speed is force × (1 − distance / radius) × step time / mass. At distance 1 of 5
// that is 1000 × 0.8 × 0.02 = 16.
struct BlastCase {
    const char* name;
    Vector3 at;           // the body, the blast being at the origin with radius 5 and force 1000
    float expectedSpeed;  // after one step of 0.02 s, mass 1
};

class ExplosionFalloff : public Physics3D, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ExplosionFalloff, PushesAwayLinearlyLessWithDistanceAndNeverUp) {
    const BlastCase& c = GetParam();
    // Without this a single step would add about 0.2 of downward speed and spoil both the size and
    // the direction checks.
    Physics::setGravity({0, 0, 0});
    GameObject* piece = Make("piece");
    piece->transform().setPosition(c.at);
    auto* rb = piece->AddComponent<Rigidbody>();
    // The default mode acts as a continuous force, so it turns into velocity only during the
    // following step.
    rb->AddExplosionForce(1000.0f, {0, 0, 0}, 5.0f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().magnitude(), c.expectedSpeed, 1e-3f);
    // A body at rest has no direction to compare, so the rows at or beyond the radius check the
    // speed alone.
    if (c.expectedSpeed > 0.0f) {
        const Vector3 dir = rb->velocity().normalized();
        EXPECT_NEAR(Vector3::Dot(dir, c.at.normalized()), 1.0f, 1e-5f) << "straight away";
    }
}

// The row at (−3, 0, 4) has length sqrt(9 + 16) = 5, exactly the radius, where the falloff reaches
// zero. The row below the blast must be pushed straight down at 1000 × 0.2 × 0.02 = 4, which would
// fail if an upward lift were added.
INSTANTIATE_TEST_SUITE_P(
    Distances, ExplosionFalloff,
    ::testing::Values(BlastCase{"close", {1, 0, 0}, 1000.0f * 0.8f * 0.02f},
                      BlastCase{"halfway", {0, 0, 2.5f}, 1000.0f * 0.5f * 0.02f},
                      BlastCase{"level_sideways", {-3, 0, 4}, 0.0f},  // exactly 5 away
                      BlastCase{"below", {0, -4, 0}, 1000.0f * 0.2f * 0.02f},
                      BlastCase{"outside", {6, 0, 0}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics3D, AnImpulseExplosionChangesVelocityAtOnce) {
    GameObject* piece = Make("piece");
    piece->transform().setPosition({0, 0, 1});
    auto* rb = piece->AddComponent<Rigidbody>();
    rb->setMass(2.0f);
    rb->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, ForceMode::Impulse);
    // Read without a step in between, since an impulse changes velocity directly. Distance 1 of 4
    // leaves 0.75 of the force, and mass 2 halves it: 3.75.
    EXPECT_NEAR(rb->velocity().z, 10.0f * 0.75f / 2.0f, 1e-5f);
    EXPECT_EQ(rb->velocity().y, 0.0f);
}

TEST_F(Physics3D, RaycastPicksTheNearestColliderItEnters) {
    // Created before the ball although it lies behind it, so returning the first collider found
    // would fail. No step runs before the rays, so queries must already see these positions.
    GameObject* far = Make("far");
    far->transform().setPosition({0, 0, 10});
    far->AddComponent<BoxCollider>()->setSize({4, 4, 1});
    GameObject* ball = Make("ball");
    ball->transform().setPosition({0, 0, 5});
    ball->AddComponent<SphereCollider>()->setRadius(1);
    GameObject* pill = Make("pill");
    pill->transform().setPosition({3, 0, 5});
    pill->AddComponent<CapsuleCollider>();
    pill->setLayer(3);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "ball");
    // The ball's near side is at z = 5 − 1 = 4, and the ray starts at −10.
    EXPECT_NEAR(hit.distance, 14.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Ray({3, 0.9f, -10}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "pill") << "the capsule's rounded top";
    // The mask clears layer 3, the pill's own. The far box ends at x = 2, so nothing else lies on
    // this ray.
    EXPECT_FALSE(Physics::Raycast(Ray({3, 0.9f, -10}, {0, 0, 1}), hit, 100.0f, ~(1 << 3)));
    // Passes about 2.12 from the ball's axis, outside its radius of 1, but within the far box's
    // half size of 2. Its front face is at 10 − 0.5 = 9.5.
    ASSERT_TRUE(Physics::Raycast(Ray({1.5f, 1.5f, -10}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
    // Three units reach only z = 8, short of the far box, so a hit could come only from the ball
    // around the origin.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 5}, {0, 0, 1}), 3.0f)) << "starts inside the ball";
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), 5.0f)) << "too short";
}

struct OverlapCase {
    const char* name;
    Shape3D p;
    Shape3D q;
    bool overlap;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, MatchesTheGeometry) {
    EXPECT_EQ(Shape3D::Overlap(GetParam().p, GetParam().q), GetParam().overlap);
    // Checked both ways round because the shapes may be of different kinds, and the answer must
    // not depend on which comes first.
    EXPECT_EQ(Shape3D::Overlap(GetParam().q, GetParam().p), GetParam().overlap) << "symmetric";
}

// About z, so a box edge points along x and reaches 0.707 instead of 0.5. This decides three rows:
// 1.1 − 0.707 = 0.393 is under the sphere's 0.45, two turned boxes reach 1.414 across a gap of
// 1.25, and a turned with a straight one reach only 1.207 of 1.3.
const Quaternion kTurn45 = Quaternion::Euler(0, 0, 45);
// Half sizes, so the box is a unit cube. Its top at 0.5 is 0.3 below the capsule axis at y = 0.8,
// which the radii 0.29 and 0.31 bracket.
const Vector3 kHalf{0.5f, 0.5f, 0.5f};

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"spheres_touching", Shape3D::Sphere({0, 0, 0}, 1),
                    Shape3D::Sphere({1.99f, 0, 0}, 1), true},
        OverlapCase{"spheres_apart", Shape3D::Sphere({0, 0, 0}, 1),
                    Shape3D::Sphere({2.01f, 0, 0}, 1), false},
        OverlapCase{"capsule_side_sphere", Shape3D::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
                    Shape3D::Sphere({0.9f, 0.5f, 0}, 0.5f), true},
        OverlapCase{"crossed_capsules_apart", Shape3D::Capsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
                    Shape3D::Capsule({0, -2, 0.5f}, {0, 2, 0.5f}, 0.2f), false},
        OverlapCase{"crossed_capsules_touching", Shape3D::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
                    Shape3D::Capsule({0, -2, 0.5f}, {0, 2, 0.5f}, 0.3f), true},
        OverlapCase{"box_corner_sphere_apart", Shape3D::Box({0, 0, 0}, {}, kHalf),
                    Shape3D::Sphere({0.9f, 0.9f, 0}, 0.5f), false},
        OverlapCase{"turned_box_corner_reaches_sphere", Shape3D::Box({0, 0, 0}, kTurn45, kHalf),
                    Shape3D::Sphere({1.1f, 0, 0}, 0.45f), true},
        OverlapCase{"capsule_passing_over_box", Shape3D::Box({0, 0, 0}, {}, kHalf),
                    Shape3D::Capsule({-3, 0.8f, 0}, {3, 0.8f, 0}, 0.29f), false},
        OverlapCase{"capsule_grazing_box", Shape3D::Box({0, 0, 0}, {}, kHalf),
                    Shape3D::Capsule({-3, 0.8f, 0}, {3, 0.8f, 0}, 0.31f), true},
        OverlapCase{"capsule_through_box", Shape3D::Box({0, 0, 0}, kTurn45, kHalf),
                    Shape3D::Capsule({0, 0, -5}, {0, 0, 5}, 0.01f), true},
        OverlapCase{"turned_boxes_corner_to_corner", Shape3D::Box({0, 0, 0}, kTurn45, kHalf),
                    Shape3D::Box({1.25f, 0.0f, 0}, kTurn45, kHalf), true},
        OverlapCase{"turned_box_gap", Shape3D::Box({0, 0, 0}, kTurn45, kHalf),
                    Shape3D::Box({1.3f, 0, 0}, {}, kHalf), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

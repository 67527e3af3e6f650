// Which body a collider belongs to, and what happens to sleeping bodies when the colliders
// around them come and go.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

using Lines = std::vector<std::string>;

// The collider is static at first, falls once it has a body, and stays behind as a static shape
// when the body goes. Ten steps of 0.02 s under gravity of 9.81 drop the crate by about 0.2, to
// roughly 4.8, hence the limit of 4.9.
TEST_F(PhysicsTest, ARigidbodyAddedLaterTakesTheColliderAlongAndLeavesItBehindWhenRemoved) {
    GameObject* crate = Box({0, 5}, {1, 1}, "crate");
    Steps(10);
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_NEAR(Position(crate).y, 5.0f, 1e-6f) << "static without a body";
    auto* rb = crate->AddComponent<Rigidbody2D>();
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    Steps(10);
    EXPECT_LT(Position(crate).y, 4.9f);
    Destroy(*rb);
    Steps(1);  // the component goes at the end of this frame
    // Read only after the frame that removes the body: until then the crate can still fall, and
    // the exact comparison below would not hold for an earlier height.
    const float fallen = Position(crate).y;
    Steps(10);
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(Position(crate).y, fallen) << "static again";
    EXPECT_NE(Physics2D::OverlapPoint({0, fallen}), nullptr) << "and still there";
}

// The blade has no body of its own, so its collider goes to the body on the parent. The box is 1
// wide and the child's scale of 2 makes it reach from x = 1 to 3; the probe at 2.9 would miss an
// unscaled blade, which ends at 2.5.
TEST_F(PhysicsTest, CollidersOnChildrenMoveAsPartOfTheParentsBody) {
    Physics2D::setGravity({0, 0});
    GameObject* mill = Make("mill");
    auto* rb = mill->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    GameObject* blade = Box({2, 0}, {1, 0.2f}, "blade");
    blade->SetParent(mill);
    blade->transform().setLocalScale({2, 1, 1});
    Steps(1);
    EXPECT_EQ(blade->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    EXPECT_NE(Physics2D::OverlapPoint({2.9f, 0}), nullptr) << "scaled to 2 wide";
    rb->setAngularVelocity(90);
    Steps(50);  // a quarter turn
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0, 2.9f}), nullptr) << "the blade went round with it";
    EXPECT_NEAR(Position(blade).y, 2.0f, 1e-3f) << "and its transform followed";
}

TEST_F(PhysicsTest, AColliderReparentedUnderABodyJoinsItAtTheNextStep) {
    Physics2D::setGravity({0, 0});
    GameObject* cart = Box({0, 0}, {1, 1}, "cart");
    auto* rb = cart->AddComponent<Rigidbody2D>();
    GameObject* crate = Box({0, 2}, {0.5f, 0.5f}, "crate");
    Steps(1);
    crate->SetParent(cart);
    rb->setVelocity({2, 0});
    Steps(1);
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    Steps(24);
    // Counting the step in which the crate joins, the cart runs 25 steps of 0.02 s at 2 units per
    // second, which is 1.0.
    EXPECT_NEAR(Position(crate).x, 1.0f, 0.05f) << "rides along";
    crate->SetParent(nullptr);
    Steps(1);
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, AChildShapeOnATurningBodyIsNotRebuiltAtEveryStep) {
    // A mill: a kinematic hub turning at 90 degrees per second with a polygon blade on a child.
    GameObject* mill = Make("mill");
    mill->transform().setPosition({3, 1});
    auto* rb = mill->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setAngularVelocity(90);
    GameObject* blade = Make("blade");
    blade->SetParent(mill);
    blade->transform().setLocalPosition({2.5f, 0.5f, 0});
    auto* polygon = blade->AddComponent<PolygonCollider2D>();
    SetPaths(*polygon, {Subdivided(Rect(-1, -0.1f, 1, 0.1f), 0.2f)});
    Steps(1);
    // Taken after the first step, which has to build the shape once; from here on the turning hub
    // may only move it.
    const int builds = polygon->shapeBuilds();
    Steps(99);  // half a turn in all
    EXPECT_EQ(polygon->shapeBuilds(), builds);
    // Half a turn maps the offset (2.5, 0.5) from the hub to (-2.5, -0.5), so the blade ends at
    // (0.5, 0.5).
    EXPECT_NEAR(blade->transform().position().x, 3.0f - 2.5f, 1e-3f) << "carried round";
    EXPECT_NEAR(blade->transform().position().y, 1.0f - 0.5f, 1e-3f);
    EXPECT_NE(Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr) << "and its shape with it";
}

TEST_F(PhysicsTest, TakingTheGroundAwayFromUnderASleepingBallLetsItFall) {
    GameObject* ground = Box({0, -1}, {4, 1}, "ground");
    GameObject* ball = Ball({0, 0}, 0.25f);
    Listen(ball, "ball");
    Steps(100);
    // An awake ball would fall anyway, so the rest proves something only if it really sleeps here.
    ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());
    log.clear();
    ground->GetComponent<Collider2D>()->setEnabled(false);
    Steps(30);
    EXPECT_LT(Position(ball).y, -1.0f) << "not left floating asleep";
    EXPECT_TRUE(log.empty()) << "no exit for a collider switched off";
}

TEST_F(PhysicsTest, SwitchingAColliderOnUnderASleepingBallEntersAtTheNextStep) {
    Box({0, -1}, {4, 1}, "ground");
    // The plate's underside is at -0.01 and the resting ball's top at 0, an overlap of 0.01. It is
    // switched off before the first step because the ball starts in the same place and has to
    // reach the ground first.
    GameObject* plate = Box({0, 0.09f}, {1, 0.2f}, "plate");  // just reaching into the ball
    plate->GetComponent<Collider2D>()->setEnabled(false);
    GameObject* ball = Ball({0, 0}, 0.25f);
    Listen(ball, "ball");
    Steps(100);
    ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());
    log.clear();
    plate->GetComponent<Collider2D>()->setEnabled(true);  // appears touching the ball
    Steps(1);
    // Only the plate enters: the ground contact lasted through the sleep and is not reported
    // again.
    EXPECT_EQ(log, (Lines{"ball.CollisionEnter(plate)"}));
    EXPECT_FALSE(ball->GetComponent<Rigidbody2D>()->IsSleeping()) << "woken by the new shape";
}

TEST_F(PhysicsTest, AnInstantiatedCopyGetsItsOwnBody) {
    auto prototype = GameObject::CreateDetached("ball");
    prototype->AddComponent<Rigidbody2D>()->setGravityScale(0.0f);
    prototype->AddComponent<CircleCollider2D>()->setRadius(0.3f);
    GameObject* first = Instantiate(*prototype);
    GameObject* second = Instantiate(*first);  // a copy of a live ball
    // Moved away because both copies start at the same place and would push each other apart.
    second->transform().setPosition({5, 0});
    first->GetComponent<Rigidbody2D>()->setVelocity({1, 0});
    Steps(10);
    // Ten steps at 1 unit per second make 0.2, while the second ball stays at 5: a velocity set on
    // one copy does not reach the other.
    EXPECT_NEAR(Position(first).x, 0.2f, 1e-4f);
    EXPECT_NEAR(Position(second).x, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(second->GetComponent<CircleCollider2D>()->radius(), 0.3f);
}

}  // namespace

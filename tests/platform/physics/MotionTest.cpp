// How bodies move: transforms moved by code, kinematic bodies carried by a moving parent,
// time scale 0, live scale changes, and rolling over messy outlines.
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

TEST_F(PhysicsTest, AKinematicPlatformOnAMovingParentCarriesAndPushesBalls) {
    // The truck: a parent moved by code (a tween), its floor and walls kinematic children, a
    // ball riding inside, another ball standing in the way on the ground.
    Box({0, -1}, {60, 1}, "ground");
    GameObject* truck = Make("truck");
    GameObject* floor = Box({0, 0}, {3, 0.2f}, "floor");
    floor->SetParent(truck);
    floor->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    for (float x : {-1.6f, 1.6f}) {
        GameObject* wall = Box({x, 0.6f}, {0.2f, 1.0f}, "wall");
        wall->SetParent(truck);
        wall->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    }
    GameObject* rider = Ball({0, 0.36f}, 0.25f, "rider");
    GameObject* standing = Ball({3.5f, -0.25f}, 0.25f, "standing");
    Steps(30);
    ASSERT_NEAR(Position(rider).y, 0.35f, 0.03f);

    for (int i = 1; i <= 100; ++i) {
        truck->transform().setPosition({0.03f * i, 0.0f});  // 1.5 units per second
        Steps(1);
    }
    EXPECT_NEAR(Position(floor).x, 3.0f, 1e-4f) << "the floor stays where its parent puts it";
    // A disc on a moving floor rolls back until the truck's rear wall pushes it along.
    EXPECT_NEAR(Position(rider).x, 3.0f, 1.3f) << "carried inside the truck";
    EXPECT_NEAR(Position(rider).y, 0.35f, 0.03f) << "still on the floor";
    EXPECT_GT(Position(standing).x, 4.6f) << "pushed ahead of the truck's wall";
    // Pushed by a wall that really moves, not shoved out of one that jumps a bit each step.
    EXPECT_NEAR(standing->GetComponent<Rigidbody2D>()->velocity().x, 1.5f, 0.3f);
    EXPECT_NEAR(rider->GetComponent<Rigidbody2D>()->velocity().x, 1.5f, 0.3f);
    EXPECT_EQ(floor->transform().localPosition(), Vector3(0, 0, 0)) << "no drift in the parent";
}

TEST_F(PhysicsTest, AKinematicBodyMovesByItsVelocityOnly) {
    GameObject* bar = Box({0, 0}, {2, 0.2f}, "bar");
    auto* rb = bar->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setVelocity({1, 0});
    rb->setAngularVelocity(90);
    rb->AddForce({0, 1000}, ForceMode2D::Impulse);  // ignored: kinematic
    Steps(50);
    EXPECT_NEAR(Position(bar).x, 1.0f, 1e-3f);
    EXPECT_NEAR(Position(bar).y, 0.0f, 1e-6f) << "no gravity, no forces";
    EXPECT_NEAR(bar->transform().eulerAngles().z, 90.0f, 0.05f);
}

TEST_F(PhysicsTest, MoveRotationTurnsAKinematicBarThatSweepsBallsAlong) {
    Physics2D::setGravity({0, 0});
    GameObject* bar = Box({0, 0}, {4, 0.2f}, "bar");
    auto* rb = bar->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    GameObject* ball = Ball({1.5f, 0.5f}, 0.2f);
    for (int i = 1; i <= 25; ++i) {
        rb->MoveRotation(rb->rotation() + 90.0f * kStep);  // the rotating gadget's fixed update
        Steps(1);
    }
    EXPECT_NEAR(rb->rotation(), 45.0f, 0.01f);
    EXPECT_NEAR(bar->transform().eulerAngles().z, 45.0f, 0.01f) << "written to the transform";
    EXPECT_GT(Position(ball).x * Position(ball).x + Position(ball).y * Position(ball).y, 1.0f);
    EXPECT_LT(Position(ball).x, 1.5f) << "swept round by the bar";
}

TEST_F(PhysicsTest, CodeMovingADynamicBodyTeleportsItKeepingItsVelocity) {
    Physics2D::setGravity({0, 0});
    GameObject* ball = Ball({0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->setVelocity({1, 0});
    Steps(10);
    ball->transform().setPosition({10, 10});
    Steps(10);
    EXPECT_NEAR(Position(ball).x, 10.2f, 1e-3f);
    EXPECT_NEAR(Position(ball).y, 10.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesEverything) {
    Box({0, -1}, {10, 1}, "ground");
    GameObject* zone = Box({0, 3}, {2, 2}, "zone", true);
    GameObject* ball = Ball({0, 5});
    Listen(zone, "zone");
    Listen(ball, "ball");
    Steps(5);
    const Vector2 before = Position(ball);
    Time::setTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(Position(ball), before);
    EXPECT_TRUE(log.empty());
    Time::setTimeScale(1.0f);
    Frames(60);
    EXPECT_LT(Position(ball).y, before.y);
    EXPECT_FALSE(log.empty());
}

TEST_F(PhysicsTest, ACircleFollowsItsScaleEveryStep) {
    // A ball shrinking (the truck's funnel, a hole) drops through a gap that held it before.
    Box({-1.15f, 0}, {2, 0.2f}, "leftLedge");
    Box({1.15f, 0}, {2, 0.2f}, "rightLedge");  // a gap of 0.3 between them
    GameObject* ball = Ball({0, 0.5f}, 0.25f);
    Steps(40);
    ASSERT_GT(Position(ball).y, 0.1f) << "too big for the gap";
    for (int i = 1; i <= 15; ++i) {
        const float s = 1.0f - 0.8f * i / 15.0f;  // tweened down to 0.2
        ball->transform().setLocalScale({s, s, s});
        Steps(1);
    }
    Steps(30);
    EXPECT_LT(Position(ball).y, -1.0f) << "small enough now";
    EXPECT_NEAR(ball->GetComponent<Collider2D>()->bounds().size().x, 0.1f, 0.01f);
}

TEST_F(PhysicsTest, ScalingAnObjectWithANegativeOrZeroScaleIsSafe) {
    GameObject* box = Box({0, 0}, {1, 1}, "box");
    box->AddComponent<Rigidbody2D>();
    box->transform().setLocalScale({0, 1, 1});  // flat: no shape at all
    Steps(2);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    box->transform().setLocalScale({-2, 1, 1});
    box->transform().setPosition({0, 0});
    Steps(1);
    EXPECT_NE(Physics2D::OverlapPoint({0.9f, 0}), nullptr);
}

TEST_F(PhysicsTest, ABallRollsDownAMessyOutlineWithoutCatchingAndComesToRest) {
    // A slope from (-10, 5) down to (0, 0), then flat ground to a wall at x = 4: its surface
    // traced in short steps with repeated points and hair-thin edges, as the terrain comes.
    Path surface;
    for (int i = 0; i <= 40; ++i) {
        surface.push_back({-10.0f + 0.25f * i, 5.0f - 0.125f * i});
    }
    for (int i = 1; i <= 16; ++i) {
        surface.push_back({0.25f * i, 0.0f});
    }
    Path outline = {{4, 3}, {6, 3}, {6, -5}, {-12, -5}, {-12, 5}};
    Path messy = WithDuplicates(surface, 3, 5);
    outline.insert(outline.begin(), messy.begin(), messy.end());
    Terrain({outline});

    constexpr float r = 0.3f;
    GameObject* ball = Ball({-9.8f, 5.2f + r}, r);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->setAngularDrag(1.0f);
    const auto surfaceY = [](float x) { return x < 0 ? -0.5f * x : 0.0f; };
    float deepest = 1e9f;
    int stepsToBottom = -1;
    for (int i = 0; i < 1000; ++i) {
        Steps(1);
        const Vector2 p = Position(ball);
        // Distance from the slope line is (y - surface) * cos(angle) on the slope part.
        const float clearance = p.x < 0 ? (p.y - surfaceY(p.x)) * 0.894f : p.y;
        deepest = std::min(deepest, clearance);
        if (stepsToBottom < 0 && p.x > 0) {
            stepsToBottom = i;
        }
    }
    // A disc rolling down a slope of this angle without losses needs about 2.8 s (140 steps).
    EXPECT_GT(stepsToBottom, 0);
    EXPECT_LT(stepsToBottom, 175) << "snagged on the outline's vertices";
    EXPECT_GT(deepest, r - 0.03f) << "never sank into the sand";
    EXPECT_NEAR(Position(ball).y, r, 0.02f);
    EXPECT_GT(Position(ball).x, 0.0f);
    EXPECT_LT(Position(ball).x, 4.0f);
    EXPECT_LT(rb->velocity().magnitude(), 0.05f) << "at rest";
}

}  // namespace

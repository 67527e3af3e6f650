// Collision callbacks: both sides, deterministic order, what a Collision2D carries, which body
// pairs collide, and the layer matrix.
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

using Lines = std::vector<std::string>;

// The left ball is created first and so has the lower id; it hears the hit first although its
// listener is added last. The gap of 1.5 closes at 6 units per second, so they meet after about
// 0.25 s, well within the 40 steps.
TEST_F(PhysicsTest, BothBallsHearTheirCollisionLowerIdFirstWithTheirOwnView) {
    Physics2D::setGravity({0, 0});
    GameObject* left = Ball({-1, 0}, 0.25f, "left");
    GameObject* right = Ball({1, 0}, 0.25f, "right");
    left->GetComponent<Rigidbody2D>()->setVelocity({4, 0});
    right->GetComponent<Rigidbody2D>()->setVelocity({-2, 0});
    std::vector<Collision2D> seen;
    for (GameObject* go : {right, left}) {  // listeners added in the other order on purpose
        // The copies outlive the callback, so each must still hold its own values when it is read
        // after the run.
        Listen(go, go->name())->onCollisionEnter = [&](const Collision2D& c) { seen.push_back(c); };
    }
    Steps(40);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "left.CollisionEnter(right)");
    EXPECT_EQ(log[1], "right.CollisionEnter(left)");
    ASSERT_EQ(seen.size(), 2u);
    const Collision2D& byLeft = seen[0];
    EXPECT_EQ(byLeft.gameObject(), right);
    EXPECT_EQ(byLeft.collider(), right->GetComponent<Collider2D>());
    EXPECT_EQ(byLeft.otherCollider(), left->GetComponent<Collider2D>());
    EXPECT_EQ(byLeft.rigidbody(), right->GetComponent<Rigidbody2D>());
    EXPECT_EQ(byLeft.otherRigidbody(), left->GetComponent<Rigidbody2D>());
    ASSERT_GT(byLeft.contactCount(), 0);
    EXPECT_NEAR(byLeft.GetContact(0).normal.x, -1.0f, 1e-3f) << "from the other ball to me";
    // This is the velocity of approach, -2 - 4 = -6. The impact changes both velocities, so a
    // value taken after it would not match.
    EXPECT_NEAR(byLeft.relativeVelocity().x, -6.0f, 1e-3f) << "the other's velocity minus mine";
    const Collision2D& byRight = seen[1];
    EXPECT_NEAR(byRight.GetContact(0).normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(byRight.relativeVelocity().x, 6.0f, 1e-3f);
    EXPECT_NEAR(byRight.GetContact(0).point.x, byLeft.GetContact(0).point.x, 1e-4f);
}

TEST_F(PhysicsTest, ARestingBallStaysEveryStepAndExitsWhenLiftedAway) {
    Box({0, -1}, {10, 1}, "ground");
    GameObject* ball = Ball({0, 0}, 0.25f);
    ContactLog* listener = Listen(ball, "ball");
    Steps(100);
    EXPECT_EQ(log, (Lines{"ball.CollisionEnter(ground)"}));
    const int stays = listener->stays;
    // The ball needs about 12 steps to fall 0.25 to the ground, which leaves some 88 for stays.
    // They are counted in the listener and not written to the log, so the log holds just the
    // enter.
    EXPECT_GT(stays, 80) << "stay goes on while the ball sleeps";
    Steps(10);
    EXPECT_EQ(listener->stays, stays + 10);
    ball->transform().setPosition({0, 5});  // code moves it: a teleport
    Steps(1);
    EXPECT_EQ(log, (Lines{"ball.CollisionEnter(ground)", "ball.CollisionExit(ground)"}));
}

// One row of the table below. Without otherHasBody the block is a bare static collider and other
// is not read; name becomes the suffix of the test's name.
struct BodyPair {
    const char* name;
    RigidbodyType2D moving;
    bool otherHasBody;
    RigidbodyType2D other;
    bool collides;
};

class CollisionPairs : public PhysicsTest, public ::testing::WithParamInterface<BodyPair> {};

// A body driven into a block at rest: only pairs with a dynamic body collide.
TEST_P(CollisionPairs, OnlyPairsWithADynamicBodyCollide) {
    const BodyPair& c = GetParam();
    Physics2D::setGravity({0, 0});
    GameObject* mover = Box({-2, 0}, {1, 1}, "mover");
    auto* rb = mover->AddComponent<Rigidbody2D>();
    rb->setBodyType(c.moving);
    // The edges start 1 apart, at -1.5 and -0.5, and meet after 10 of the 30 steps. A mover that
    // does not collide travels 3 units, to the far side of the block, so a missing enter cannot
    // come from stopping short.
    rb->setVelocity({5, 0});
    GameObject* block = Box({0, 0}, {1, 1}, "block");
    if (c.otherHasBody) {
        block->AddComponent<Rigidbody2D>()->setBodyType(c.other);
    }
    Listen(mover, "mover");
    Listen(block, "block");
    Steps(30);
    // Searches the log instead of comparing it whole, as the block logs its own side and an exit
    // may follow.
    const bool collided =
        std::find(log.begin(), log.end(), "mover.CollisionEnter(block)") != log.end();
    EXPECT_EQ(collided, c.collides) << ::testing::PrintToString(log);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, CollisionPairs,
    ::testing::Values(BodyPair{"dynamic_static", RigidbodyType2D::Dynamic, false, {}, true},
                      BodyPair{"dynamic_dynamic", RigidbodyType2D::Dynamic, true,
                               RigidbodyType2D::Dynamic, true},
                      BodyPair{"kinematic_dynamic", RigidbodyType2D::Kinematic, true,
                               RigidbodyType2D::Dynamic, true},
                      BodyPair{"kinematic_static", RigidbodyType2D::Kinematic, false, {}, false},
                      BodyPair{"kinematic_kinematic", RigidbodyType2D::Kinematic, true,
                               RigidbodyType2D::Kinematic, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOtherAndHearNothing) {
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    GameObject* ground = Box({0, -1}, {10, 1}, "ground");
    ground->setLayer(8);
    // The zone spans y = 1 to 3, across the ball's way from 4 down to the ground's top at -0.5, so
    // an empty log covers both shapes it passes.
    GameObject* zone = Box({0, 2}, {2, 2}, "zone", true);
    zone->setLayer(8);
    GameObject* ball = Ball({0, 4}, 0.25f);
    ball->setLayer(9);
    Listen(ball, "ball");
    Steps(60);
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
    EXPECT_LT(Position(ball).y, -2.0f);

    Physics2D::IgnoreLayerCollision(8, 9, false);
    ball->transform().setPosition({0, 4});
    // A teleport keeps the velocity, and by now the ball falls at nearly 12 units per second;
    // zeroing it makes the second drop start from rest.
    ball->GetComponent<Rigidbody2D>()->setVelocity({0, 0});
    Steps(80);
    EXPECT_NEAR(Position(ball).y, -0.5f + 0.25f, 0.03f) << "collides again";
}

TEST_F(PhysicsTest, ChangingALayerAtRunTimeTakesEffectAtTheNextStep) {
    Physics2D::IgnoreLayerCollision(0, 10);
    Box({0, -1}, {10, 1}, "ground");
    GameObject* ball = Ball({0, 0.5f}, 0.25f);
    Steps(40);
    EXPECT_NEAR(Position(ball).y, -0.25f, 0.03f);
    ball->setLayer(10);
    Steps(40);
    EXPECT_LT(Position(ball).y, -1.0f) << "falls through once on an ignored layer";
}

TEST_F(PhysicsTest, LayersOutsideTheRangeAreRefusedNotShiftedOut) {
    Physics2D::IgnoreLayerCollision(3, 32);
    Physics2D::IgnoreLayerCollision(-1, 3);
    // Every partner of layer 3 is checked, as a wrapped index or shift could mark a layer other
    // than the one asked for.
    for (int layer = 0; layer < 32; ++layer) {
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, layer));
    }
    Box({0, -1}, {10, 1}, "ground");
    GameObject* ball = Ball({0, 0.5f}, 0.25f);
    ball->setLayer(1000);  // counts as layer 0
    Steps(40);
    EXPECT_NEAR(Position(ball).y, -0.25f, 0.03f);
}

// Ids follow the order of creation, b0 to b7. The balls start at one height and 2 apart, so they
// land together without touching each other, and only the sorting decides the order of the lines.
TEST_F(PhysicsTest, ManyContactsInOneStepArriveSortedByInstanceId) {
    Box({0, -1}, {40, 1}, "ground");
    std::vector<GameObject*> balls;
    for (int i = 0; i < 8; ++i) {
        // All land in the same step.
        balls.push_back(Ball({-7.0f + 2.0f * i, 1.0f}, 0.25f, "b" + std::to_string(i)));
    }
    for (int i = 7; i >= 0; --i) {  // listening in reverse order changes nothing
        Listen(balls[i], balls[i]->name());
    }
    Steps(60);
    Lines expected;
    for (int i = 0; i < 8; ++i) {
        expected.push_back("b" + std::to_string(i) + ".CollisionEnter(ground)");
    }
    EXPECT_EQ(log, expected);
}

// The same scene run twice gives the same positions, bit for bit.
std::vector<Vector2> RunPileScene() {
    // Each call has its own Runtime, so the second run does not continue the first one's world.
    Runtime runtime;
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<PolygonCollider2D>()->setPathCount(1);
    ground->GetComponent<PolygonCollider2D>()->SetPath(
        0, {{-6, -5}, {6, -5}, {6, 4}, {4, 4}, {0, 0}, {-4, 4}, {-6, 4}});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 30; ++i) {
        GameObject* b = GameObject::Create("b");
        // With 30 balls i % 30 is just i: x runs from -3 to 2.8 in steps of 0.2, and y rises by
        // 0.6 after every six balls, from 5 to 7.4. Neighbours in a row overlap, being 0.2 apart
        // with a diameter of 0.4, so the solver has many contacts from the start.
        b->transform().setPosition({-3.0f + 0.2f * (i % 30), 5.0f + 0.6f * (i / 6)});
        b->AddComponent<Rigidbody2D>();
        b->AddComponent<CircleCollider2D>()->setRadius(0.2f);
        balls.push_back(b);
    }
    // A fixed frame time keeps the real clock out of the result.
    runtime.RunFrames(200, 0.02f);
    std::vector<Vector2> out;
    for (GameObject* b : balls) {
        out.push_back(b->transform().position().xy());
    }
    return out;
}

TEST(PhysicsDeterminism, TheSameSceneGivesTheSameResult) {
    const auto first = RunPileScene();
    const auto second = RunPileScene();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << i;
    }
}

}  // namespace

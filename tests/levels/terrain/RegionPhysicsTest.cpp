// Balls on a region's sand: they rest on it, stay in the holes carved into it, and fall
// through a channel the finger drags through it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/levels/terrain/TerrainFixture.h"

using engine::Vector2;
using engine::Vector3;
using terraintest::TerrainTest;

namespace {

constexpr float kBallRadius = 0.25f;
// Sand from node row 1 to 19 of a 41 x 21 region of spacing 0.25: its top surface crosses the
// iso level 0.3 of the way from the last full row (y = 2.25) to the empty ring.
constexpr float kSandTop = 2.25f + 0.3f * 0.25f;

class RegionPhysicsTest : public TerrainTest {
  protected:
    RegionGenerator* region = nullptr;

    void SetUp() override {
        LevelCamera();
        region = Region({.width = 41, .height = 21, .scale = 0.25f, .collider = true});
        Frames(1);
    }

    engine::GameObject* Ball(Vector2 at) {
        engine::GameObject* ball = Make("ball");
        ball->transform().setPosition(at);
        ball->AddComponent<engine::Rigidbody2D>();
        ball->AddComponent<engine::CircleCollider2D>()->setRadius(kBallRadius);
        return ball;
    }

    static Vector2 Position(const engine::GameObject* go) {
        return go->transform().position().xy();
    }
};

TEST_F(RegionPhysicsTest, ABallRestsOnTheSandAndInAHoleCarvedIntoIt) {
    region->Cut(Vector3{-3.0f, 0.0f, 0.0f}, 1.5f);  // a hole of radius 1.05
    engine::GameObject* onTop = Ball({2.0f, 3.5f});
    engine::GameObject* inHole = Ball({-3.0f, 0.3f});
    Seconds(3.0f, 0.02f);

    EXPECT_NEAR(Position(onTop).y, kSandTop + kBallRadius, 0.03f);
    EXPECT_NEAR(Position(onTop).x, 2.0f, 0.05f);
    EXPECT_LT(onTop->GetComponent<engine::Rigidbody2D>()->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(Position(inHole).x, -3.0f, 0.1f) << "settled at the bottom of the hole";
    EXPECT_NEAR(Position(inHole).y, -1.05f + kBallRadius, 0.1f);

    EXPECT_TRUE(region->wallCollider->OverlapPoint({0.0f, 0.0f})) << "sand";
    EXPECT_FALSE(region->wallCollider->OverlapPoint({-3.0f, 0.0f})) << "the hole";
    EXPECT_FALSE(region->wallCollider->OverlapPoint({0.0f, 2.45f})) << "the empty ring";
}

// The finger rebuilds the region on every frame of a drag; a ball resting far from the cut
// must not notice: the collider keeps the pieces of outline that did not change.
TEST_F(RegionPhysicsTest, CuttingFarFromARestingBallLeavesItAsleep) {
    engine::GameObject* ball = Ball({3.0f, 3.0f});
    Seconds(3.0f, 0.02f);
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(body->IsSleeping());
    const Vector2 rest = Position(ball);
    const int pieces = region->wallCollider->chainPieceCount();

    for (int frame = 0; frame < 30; ++frame) {
        region->Cut(Vector3{-4.0f + 0.05f * frame, 2.0f, 0.0f}, 1.0f);
        Frames(1, 0.02f);
        EXPECT_LT(region->wallCollider->lastChanges().created, pieces / 2) << frame;
    }
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(Position(ball), rest);
    EXPECT_GT(region->wallCollider->lastChanges().kept, 0);
}

TEST_F(RegionPhysicsTest, ABallFallsThroughAChannelTheFingerDragsUnderIt) {
    Cutter* cutter = PlayerCutter(InputArea());
    Registry();
    engine::GameObject* ball = Ball({0.0f, 3.5f});
    Seconds(2.0f, 0.02f);
    ASSERT_NEAR(Position(ball).y, kSandTop + kBallRadius, 0.03f) << "resting on the sand";

    // Pressed on the input area just above the sand and dragged down through the region.
    engine::TouchScriptPlayer finger(engine::TouchScript::Parse(nlohmann::json::parse(R"({
        "events": [{"frame": 0, "kind": "drag", "from": {"world": [0.3, 2.9, 0]},
                    "to": {"world": [0.3, -3.2, 0]}, "seconds": 1.0}]})")));
    finger.Play();
    Seconds(0.5f, 0.02f);
    EXPECT_TRUE(cutter->isMoving);
    Seconds(1.0f, 0.02f);
    EXPECT_TRUE(finger.finished());
    EXPECT_TRUE(finger.errors().empty());
    EXPECT_FALSE(cutter->isMoving);

    Seconds(1.0f, 0.02f);
    EXPECT_LT(Position(ball).y, -2.5f - kBallRadius) << "out through the bottom of the region";
    EXPECT_NEAR(Position(ball).x, 0.3f, 0.7f) << "inside the channel";
    EXPECT_EQ(region->wallCollider->pathCount(), 2) << "the channel splits the sand in two";
}

}  // namespace

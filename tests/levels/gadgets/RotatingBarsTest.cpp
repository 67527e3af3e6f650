// Turning bars: the body-driven bar turns by time, the others by fixed steps or by frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/gadgets/MyRotate.h"
#include "levels/gadgets/MyRotatingMill.h"
#include "levels/gadgets/Rotating.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/levels/road/LevelRoadTest.h"

namespace leveltest {
namespace {

using engine::GameObject;

// Checks three turning gadgets, each against what drives it: Rotating against elapsed seconds,
// MyRotate against fixed steps and MyRotatingMill against frames. A Recorder writes engine
// callbacks into ticks, so the fixed steps that really ran are counted and not assumed.
class RotatingBarsTest : public LevelRoadTest {
  protected:
    std::vector<std::string> ticks;  // outlives the objects, whose teardown still records
};

TEST_F(RotatingBarsTest, ABodyDrivenBarTurnsItsSpeedPerSecondAndSweepsABall) {
    GameObject* bar = Make("Bar");
    bar->SetActive(false);
    auto* body = bar->AddComponent<engine::Rigidbody2D>();
    // A kinematic body is not turned by gravity or by the ball's push back, so the angle comes
    // from Rotating alone.
    body->setBodyType(engine::RigidbodyType2D::Kinematic);
    bar->AddComponent<engine::BoxCollider2D>()->setSize({4.0f, 0.2f});
    bar->AddComponent<Rotating>()->speed = 90.0f;
    bar->SetActive(true);
    // The bar's top is at y = 0.1 and its right end at x = 2, so the ball floats just above the
    // right arm, which rises and pushes it to the left.
    GameObject* ball = MakeBall({1.5f, 0.35f}, true);
    ball->GetComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
    Seconds(0.5f);
    // 90 degrees a second for 0.5 s is 45; the tolerance of 2 covers one fixed step, 90 × 0.02 =
    // 1.8 degrees.
    EXPECT_NEAR(body->rotation(), 45.0f, 2.0f);
    EXPECT_LT(ball->transform().position().x, 1.45f) << "pushed along by the turning bar";
}

TEST_F(RotatingBarsTest, StepAndFrameDrivenGadgetsTurnAFixedAnglePerTick) {
    GameObject* axle = Make("Axle");
    auto* rotate = axle->AddComponent<MyRotate>();
    rotate->dir = {0.0f, 0.0f, 1.0f};
    rotate->speed = 2.0f;
    GameObject* mill = Make("Mill");
    mill->AddComponent<MyRotatingMill>()->speed = 0.5f;
    Make("Clock")->AddComponent<enginetest::Recorder>(&ticks, "clock");
    Frames(10, 0.04f);  // 10 frames, about 20 fixed steps of 0.02 s
    const auto steps = static_cast<float>(enginetest::Only(ticks, {"FixedUpdate"}).size());
    // With no steps recorded the next check would compare 0 with 0 and prove nothing.
    ASSERT_GT(steps, 15.0f);
    EXPECT_NEAR(axle->transform().localEulerAngles().z, 2.0f * steps, 1e-2f) << "per step";
    // 10 frames × 0.5 = 5 degrees; turning per fixed step would give about 10.
    EXPECT_NEAR(mill->transform().localEulerAngles().z, 5.0f, 1e-2f);
}

}  // namespace
}  // namespace leveltest

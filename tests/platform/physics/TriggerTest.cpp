// Trigger enter / stay / exit, and what switching things off and on reports.
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, ABallFallingThroughATriggerEntersStaysEveryStepAndExits) {
    GameObject* zone = Box({0, 0}, {2, 2}, "zone", true);
    // The ball's lowest point is at 1.75 and the zone's top at 1, so they start apart and the
    // enter comes from the fall.
    GameObject* ball = Ball({0, 2}, 0.25f);
    ContactLog* zoneLog = Listen(zone, "zone");
    ContactLog* ballLog = Listen(ball, "ball");
    Steps(60);
    // The log holds enters and exits, while stays are only counted in each ContactLog. In both
    // pairs of lines the zone, created first, is told before the ball.
    EXPECT_EQ(log, (Lines{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)",
                          "zone.TriggerExit(ball)", "ball.TriggerExit(zone)"}));
    EXPECT_GT(zoneLog->stays, 3);
    EXPECT_EQ(zoneLog->stays, ballLog->stays) << "both sides hear every step";
    EXPECT_LT(Position(ball).y, -2.0f) << "a trigger does not hold anything up";
}

// Something takes the ball (or the trigger) out of the world while they overlap, then puts it
// back: no exit on the way out, an enter on the way back in.
struct OutAndBack {
    const char* name;
    // Both callbacks get both objects, so a case can act on either side while the test body stays
    // the same.
    std::function<void(GameObject& zone, GameObject& ball)> out;
    std::function<void(GameObject& zone, GameObject& ball)> back;
};

class TriggerOutAndBack : public PhysicsTest, public ::testing::WithParamInterface<OutAndBack> {};

TEST_P(TriggerOutAndBack, SendsNoExitAndEntersAgainAtTheNextStep) {
    GameObject* zone = Box({0, 0}, {2, 2}, "zone", true);
    GameObject* ball = Ball({0, 0}, 0.25f);
    // A kinematic body does not fall, so the overlap lasts until the case itself ends it, and the
    // log cannot pick up an exit from motion.
    ball->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    Listen(zone, "zone");
    Listen(ball, "ball");
    Steps(2);
    // Fatal on failure, because the rest means nothing unless the pair was overlapping and
    // reported.
    ASSERT_EQ(log, (Lines{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)"}));
    log.clear();
    GetParam().out(*zone, *ball);
    // Several steps, so that an exit sent late would also be caught.
    Steps(3);
    EXPECT_TRUE(log.empty()) << "taken out: " << ::testing::PrintToString(log);
    GetParam().back(*zone, *ball);
    // Switching back on sends nothing from within the call itself; the enter waits for the next
    // step to find the overlap.
    EXPECT_TRUE(log.empty()) << "nothing before the step";
    Steps(1);
    EXPECT_EQ(log, (Lines{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerOutAndBack,
    ::testing::Values(
        OutAndBack{
            "trigger_disabled",
            [](GameObject& z, GameObject&) { z.GetComponent<Collider2D>()->setEnabled(false); },
            [](GameObject& z, GameObject&) { z.GetComponent<Collider2D>()->setEnabled(true); }},
        OutAndBack{
            "ball_collider_disabled",
            [](GameObject&, GameObject& b) { b.GetComponent<Collider2D>()->setEnabled(false); },
            [](GameObject&, GameObject& b) { b.GetComponent<Collider2D>()->setEnabled(true); }},
        OutAndBack{"ball_deactivated", [](GameObject&, GameObject& b) { b.SetActive(false); },
                   [](GameObject&, GameObject& b) { b.SetActive(true); }},
        OutAndBack{"zone_deactivated", [](GameObject& z, GameObject&) { z.SetActive(false); },
                   [](GameObject& z, GameObject&) { z.SetActive(true); }},
        OutAndBack{
            "body_not_simulated",
            [](GameObject&, GameObject& b) { b.GetComponent<Rigidbody2D>()->setSimulated(false); },
            [](GameObject&, GameObject& b) { b.GetComponent<Rigidbody2D>()->setSimulated(true); }},
        OutAndBack{"off_and_on_between_two_steps", [](GameObject&, GameObject&) {},
                   [](GameObject&, GameObject& b) {
                       // Here the way out does nothing and both switches fall between two steps.
                       // The pair overlaps at each step, yet the collider that comes back counts
                       // as new and enters again.
                       b.GetComponent<Collider2D>()->setEnabled(false);
                       b.GetComponent<Collider2D>()->setEnabled(true);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DestroyingAnOverlappingBallSendsNoExit) {
    GameObject* zone = Box({0, 0}, {2, 2}, "zone", true);
    GameObject* ball = Ball({0, 0}, 0.25f);
    // Keeps the dynamic ball floating inside the zone, so that destroying it is the only thing
    // that ends the overlap.
    ball->GetComponent<Rigidbody2D>()->setGravityScale(0.0f);
    Listen(zone, "zone");
    Steps(2);
    // Drops the enter from the first steps, so whatever is logged later comes from the
    // destruction.
    log.clear();
    Destroy(*ball);
    Steps(3);
    EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

TEST_F(PhysicsTest, TurningAColliderIntoATriggerOverAnOverlapEntersAtTheNextStep) {
    GameObject* zone = Box({0, 0}, {2, 2}, "zone", false);
    GameObject* ball = Ball({0, 0}, 0.25f);
    ball->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    Listen(zone, "zone");
    Steps(2);
    // The boxes overlap already, but neither side is dynamic, so no contact is reported while the
    // zone is an ordinary collider.
    EXPECT_TRUE(log.empty()) << "kinematic against static: no collision";
    // Neither object moves. The change of kind alone must make the existing overlap count as a new
    // trigger pair.
    zone->GetComponent<Collider2D>()->setIsTrigger(true);
    Steps(1);
    EXPECT_EQ(log, (Lines{"zone.TriggerEnter(ball)"}));
}

// One row of the body table. A type is read only when its flag is true, so rows without a body
// leave it as {}.
struct PairCase {
    const char* name;
    bool triggerHasBody;
    RigidbodyType2D triggerType;
    bool otherHasBody;
    RigidbodyType2D otherType;
    bool reports;
};

class TriggerPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// Triggers report any overlap in which at least one side has a Rigidbody2D: a kinematic ball
// sitting in the truck, a kinematic drill passing static obstacles.
TEST_P(TriggerPairs, ReportWhenOneSideHasABody) {
    const PairCase& c = GetParam();
    GameObject* zone = Box({0, 0}, {2, 2}, "zone", true);
    // It covers x 0.25 to 0.75, wholly inside the zone, so the two overlap from the start and only
    // the bodies decide the outcome.
    GameObject* other = Box({0.5f, 0}, {0.5f, 0.5f}, "other");
    if (c.triggerHasBody) {
        zone->AddComponent<Rigidbody2D>()->setBodyType(c.triggerType);
        // Without this a dynamic body would start to fall; with it, each row tests the same still
        // overlap.
        zone->GetComponent<Rigidbody2D>()->setGravityScale(0);
    }
    if (c.otherHasBody) {
        other->AddComponent<Rigidbody2D>()->setBodyType(c.otherType);
        other->GetComponent<Rigidbody2D>()->setGravityScale(0);
    }
    Listen(zone, "zone");
    Steps(2);
    // Only whether something was reported is compared, not which lines or how many.
    EXPECT_EQ(!log.empty(), c.reports) << ::testing::PrintToString(log);
}

// The first and last rows differ only in the zone's Rigidbody2D. Even a static body is enough to
// make the pair report, while two bare colliders stay silent.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TriggerPairs,
    ::testing::Values(
        PairCase{"static_static", false, {}, false, {}, false},
        PairCase{"static_kinematic", false, {}, true, RigidbodyType2D::Kinematic, true},
        PairCase{"static_dynamic", false, {}, true, RigidbodyType2D::Dynamic, true},
        PairCase{"kinematic_static", true, RigidbodyType2D::Kinematic, false, {}, true},
        PairCase{"kinematic_kinematic", true, RigidbodyType2D::Kinematic, true,
                 RigidbodyType2D::Kinematic, true},
        PairCase{"static_body_static", true, RigidbodyType2D::Static, false, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AMovingKinematicTriggerFindsStaticObstaclesOnItsWay) {
    GameObject* drill = Box({0, 5}, {0.5f, 0.5f}, "drill", true);
    drill->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    Box({0, 2}, {1, 1}, "obstacle");
    Listen(drill, "drill");
    for (int i = 0; i < 30; ++i) {
        // The drill is moved through its transform before each step. The boxes overlap while its
        // centre is between 2.75 and 1.25: at 0.2 per step it goes from 2.8 to 2.6 at i = 12, and
        // from 1.4 to 1.2 at i = 19.
        drill->transform().setPosition({0.0f, 5.0f - 0.2f * i});  // a tween moving it down
        Steps(1);
    }
    // One enter and one exit for the whole pass, though the obstacle has no body and the drill is
    // set down at a new place each time.
    EXPECT_EQ(log, (Lines{"drill.TriggerEnter(obstacle)", "drill.TriggerExit(obstacle)"}));
}

TEST_F(PhysicsTest, ATriggerInsideSolidSandOverlapsIt) {
    Terrain({Rect(-5, -5, 5, 5)});
    GameObject* probe = Ball({0, 0}, 0.25f, "probe");
    // The probe's edge is far from every side of the sand, so an overlap with the outline alone
    // would find nothing.
    probe->GetComponent<Collider2D>()->setIsTrigger(true);
    probe->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    Listen(probe, "probe");
    Steps(1);
    EXPECT_EQ(log, (Lines{"probe.TriggerEnter(terrain)"}));
}

TEST_F(PhysicsTest, EachCallbackSeesWhatTheEarlierOnesDid) {
    // The first zone (lower id) hears the ball first and switches its collider off: the ball
    // hears nothing from it, and the second zone hears nothing about the ball either.
    GameObject* first = Box({0, 0}, {2, 2}, "first", true);
    GameObject* second = Box({0, 0}, {2, 2}, "second", true);
    GameObject* ball = Ball({0, 0}, 0.25f);
    ball->GetComponent<Rigidbody2D>()->setGravityScale(0);
    Listen(first, "first")->onCallback = [](const std::string& what, GameObject& other) {
        if (what == "TriggerEnter") {
            // Runs inside the first callback of the step, while the ball's own callback and the
            // second zone's are still to come.
            other.GetComponent<Collider2D>()->setEnabled(false);
        }
    };
    Listen(second, "second");
    Listen(ball, "ball");
    // The further steps show that no exit or late enter follows for the collider that was switched
    // off.
    Steps(3);
    EXPECT_EQ(log, (Lines{"first.TriggerEnter(ball)"}));
}

TEST_F(PhysicsTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    GameObject* zone = Box({0, 0}, {2, 2}, "zone", true);
    GameObject* ball = Ball({0, 0}, 0.25f);
    ball->GetComponent<Rigidbody2D>()->setGravityScale(0);
    Listen(zone, "zone")->onCallback = [](const std::string&, GameObject&) {
        // The exception must not leave Steps, or the test would end here. The zone's line is in
        // the log all the same, so it is written before this handler runs.
        throw std::runtime_error("gadget failed");
    };
    Listen(ball, "ball");
    Steps(1);
    // The ball is told after the zone, so its line proves that the failure did not stop the
    // remaining callbacks.
    EXPECT_EQ(log, (Lines{"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)"}));
}

}  // namespace

// The park's visitors, from the shipped templates: how many come and when, the walk round the
// footprints to an attraction, the stay, the way out and back to the pool, the replacement,
// an attraction switched off, and the path graph's scan.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "park/AStarMananger.h"
#include "park/BuildingCtrl.h"
#include "park/BuildingMananger.h"
#include "park/TouristAIBehaviour.h"
#include "park/TouristAIFXPool.h"
#include "park/TouristAIManager.h"
#include "park/TouristAIPool.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputService.h"
#include "platform/input/KeyCode.h"
#include "platform/navigation/PathGrid.h"
#include "platform/render/Animator.h"
#include "tests/park/ParkMotionTest.h"

namespace {

using engine::Vector3;

// Each test changes just the fields it needs and passes the rest on. perAttraction becomes
// touristAICountPreBuilding in the scene text.
struct VisitorSetup {
    int perAttraction = 1;
    bool carouselActive = true;
    bool secondAttraction = false;
};

// The entrance at (0, 1, 0); the carousel's way in at (0, 3, 9), behind a low wall across the
// way at z = 5 that the visitors walk round; the exit far off at (43.5, 63.5).
class VisitorTest : public parkmotiontest::ParkMotionTest {
  protected:
    // Assembles the scene as JSON text around the setup's values and loads it. The unlock flags
    // are stored first, so they are in place for whatever reads them while the scene starts.
    void Build(const VisitorSetup& s = {}) {
        engine::PlayerPrefs::SetInt("CarouselIsUnlock", 1);
        engine::PlayerPrefs::SetInt("FerrisWheelIsUnlock", 1);
        const std::string second = s.secondAttraction
                                       ? R"(, {"name": "FerrisWheel", "position": [-10, 0, 10],
                "components": [{"type": "BuildingCtrl", "fields": {
                    "touristAITargetPos": {"path": "FerrisWheel/TouristAITargetPos"}}}],
                "children": [{"name": "TouristAITargetPos", "position": [0, 0, -2]}]})"
                                       : "";
        // Child positions are local: the carousel at (0, 0, 12) plus its child's (0, 3, -3) gives
        // the target (0, 3, 9). The wall, 6 by 1 by 1 around (0, 0.5, 5), covers x from -3 to 3
        // and z from 4.5 to 5.5, across the straight line from the pool. The Ferris wheel's target
        // comes to (-10, 0, 8), off to the side.
        LoadScene(R"({"objects": [
            {"name": "BuildingMananger", "components": [{"type": "BuildingMananger"}]},
            {"template": "Park/TouristAIManager", "set": [{"type": "TouristAIManager",
                "fields": {"touristAICountPreBuilding": )" +
                  std::to_string(s.perAttraction) + R"(}}]},
            {"template": "Park/TouristAIFXPool"},
            {"template": "Park/TouristAIPool", "position": [0, 1, 0]},
            {"template": "Park/AStarMananger", "set": [{"type": "AStarMananger", "fields": {
                "buildingColliders": {"path": "BuildingColliders"}}}]},
            {"name": "BuildingColliders", "children": [
                {"name": "Wall", "position": [0, 0.5, 5], "components": [
                    {"type": "BoxCollider", "fields": {"size": [6, 1, 1]}}]}]},
            {"name": "Carousel", "active": )" +
                  std::string(s.carouselActive ? "true" : "false") + R"(, "position": [0, 0, 12],
             "components": [{"type": "BuildingCtrl", "fields": {
                 "touristAITargetPos": {"path": "Carousel/TouristAITargetPos"}}}],
             "children": [{"name": "TouristAITargetPos", "position": [0, 3, -3]}]})" +
                  second + R"(]})");
        pool = TouristAIPool::Instance();
        // An ASSERT needs a void function, and a failure ends Build alone, not the test that
        // called it.
        ASSERT_NE(pool, nullptr);
    }

    // Null until Build has run. OutOfPool reads through it, so each test builds its scene first.
    TouristAIPool* pool = nullptr;

    // Visitors stay children of the pool object while they walk about, so being active is what
    // tells one that is out from one waiting. The order is that of the children, not of coming
    // out.
    std::vector<TouristAIBehaviour*> OutOfPool() const {
        std::vector<TouristAIBehaviour*> out;
        for (const auto& child : pool->gameObject().children()) {
            auto* visitor = child->GetComponent<TouristAIBehaviour>();
            if (visitor && child->activeSelf()) {
                out.push_back(visitor);
            }
        }
        return out;
    }
    // The walk moves this transform and not the visitor's own object, so positions have to be read
    // here.
    static engine::Transform& Body(const TouristAIBehaviour& v) {
        return v.movementTrans->transform();
    }
    // Runs frames until the condition holds or `seconds` pass; returns the game time it took.
    float Until(const std::function<bool()>& done, float seconds) {
        // The condition is tested before the first frame, so one that already holds costs no time
        // and gives 0. A timeout is not reported apart: it shows as a result of at least
        // `seconds`, which may overshoot by a frame, so callers check the state or the time
        // afterwards.
        const double start = engine::Time::time();
        while (!done() && engine::Time::time() - start < seconds) {
            Frames(1);
        }
        return static_cast<float>(engine::Time::time() - start);
    }
};

// Checks fall just before and after each arrival, counted from activation: none at 1.95 s, one at
// 2.05 and 2.95 s, two at 3.05 s, three at 4.05 s, and still three at 7.05 s.
TEST_F(VisitorTest, AnUnlockedAttractionBringsItsVisitorsOneSecondApartTheFirstAfterTwo) {
    VisitorSetup setup;
    setup.perAttraction = 3;
    // Loaded inactive so that the countdown starts at the SetActive call below and the times can
    // be measured from there.
    setup.carouselActive = false;
    Build(setup);
    engine::GameObject* carousel = At("Carousel");
    carousel->SetActive(true);  // unlocked
    Seconds(1.95f);
    EXPECT_EQ(OutOfPool().size(), 0u);
    Seconds(0.1f);
    EXPECT_EQ(OutOfPool().size(), 1u);
    Seconds(0.9f);
    EXPECT_EQ(OutOfPool().size(), 1u);
    Seconds(0.1f);
    EXPECT_EQ(OutOfPool().size(), 2u);
    Seconds(1.0f);
    EXPECT_EQ(OutOfPool().size(), 3u);
    Seconds(3.0f);
    EXPECT_EQ(OutOfPool().size(), 3u) << "no more than the attraction's share";
}

TEST_F(VisitorTest, AVisitorWalksRoundTheFootprintsStaysInsideThenLeavesAndIsReplaced) {
    Build();
    engine::PathGrid* grid = At("AStarMananger")->GetComponent<engine::PathGrid>();
    ASSERT_GT(grid->grid().BlockedCount(), 0) << "the wall was scanned";
    EXPECT_FALSE(At("BuildingColliders")->activeSelf()) << "and hidden afterwards";

    // Counted before the first visitor is out, for the comparison with one effect fewer below.
    const std::size_t effects = TouristAIFXPool::Instance()->availableObjects.size();
    ASSERT_GT(Until([&] { return !OutOfPool().empty(); }, 3.0f), 1.9f);
    TouristAIBehaviour* visitor = OutOfPool().front();
    const std::string visitorName = visitor->name();
    EXPECT_EQ(visitor->touristAIState, TouristAIState::MoveToTargetBuilding);
    EXPECT_EQ(visitor->targetName, "Carousel");
    // The target itself lies at y = 3, so a marker that copied its position whole would fail here.
    EXPECT_FLOAT_EQ(visitor->pathTargetTrans->transform().position().y, 0.0f)
        << "the marker stands on the ground, whatever the target's height";
    EXPECT_EQ(TouristAIFXPool::Instance()->availableObjects.size(), effects - 1)
        << "it came out with an effect";

    // Sampled on every frame, since a look at the end of the walk could not show where it led. The
    // bounds are the wall's outline from above: x within 3 of 0 and z within 0.5 of 5.
    bool crossedTheWall = false;
    Until(
        [&] {
            const Vector3 at = Body(*visitor).position();
            crossedTheWall =
                crossedTheWall || (std::fabs(at.x) < 3.0f && std::fabs(at.z - 5) < 0.5f);
            // Read after the position, so the frame on which the visitor arrives is sampled as
            // well.
            return visitor->touristAIState != TouristAIState::MoveToTargetBuilding;
        },
        10.0f);
    EXPECT_FALSE(crossedTheWall) << "the path goes round the wall";
    ASSERT_EQ(visitor->touristAIState, TouristAIState::InBuilding);
    // The body keeps the pool's height of 1 while the target is at 3. Arrival therefore cannot
    // depend on closing the distance in height, or the visitor would walk for ever.
    EXPECT_FLOAT_EQ(Body(*visitor).position().y, 1.0f) << "arrived without reaching the height";
    Seconds(0.6f);
    EXPECT_FALSE(visitor->animator->gameObject().activeSelf()) << "hidden inside";
    EXPECT_EQ(visitor->animator->currentStateName(), "Idle");

    // The 0.6 s already spent above belongs to the stay and is added back. The 0.05 s on either
    // side of 10 to 14 s allows for whole frames.
    const float stay =
        0.6f + Until([&] { return visitor->touristAIState != TouristAIState::InBuilding; }, 20.0f);
    EXPECT_GE(stay, 10.0f - 0.05f);
    EXPECT_LE(stay, 14.0f + 0.05f);
    EXPECT_EQ(visitor->touristAIState, TouristAIState::MoveToExit);
    EXPECT_TRUE(visitor->animator->gameObject().activeSelf()) << "shown again on the way out";
    EXPECT_EQ(visitor->animator->currentStateName(), "Walk");

    // From the carousel's way in at (0, 9) the exit is about 70 units off in a straight line,
    // hence the long limit.
    Until([&] { return visitor->touristAIState == TouristAIState::Out; }, 60.0f);
    ASSERT_EQ(visitor->touristAIState, TouristAIState::Out);
    const Vector3 exitAt = Body(*visitor).position();
    EXPECT_LT(std::hypot(exitAt.x - 43.5f, exitAt.z - 63.5f), 0.5f);
    // The return follows half a second after Out, so 0.55 s is just past it.
    Seconds(0.55f);
    EXPECT_FALSE(visitor->gameObject().activeSelf()) << "back in the pool";
    // The body moves apart from the visitor's object. Left at the exit, it would start its next
    // walk from there instead of from the pool.
    EXPECT_EQ(Body(*visitor).localPosition(), Vector3::zero()) << "its body reset under it";
    EXPECT_TRUE(log.contains(visitorName + " return Pool"));

    const float replacedAfter = Until([&] { return !OutOfPool().empty(); }, 12.0f);
    // Asked for 0.5 s after reaching the exit, 3 to 9 s ahead; counted here from 0.55 s.
    EXPECT_GE(replacedAfter, 3.0f - 0.1f);
    // Counted from 0.55 s the delay spans about 2.95 to 8.95 s. If nobody comes, Until gives at
    // least 12 and this bound fails.
    EXPECT_LE(replacedAfter, 9.0f);
    EXPECT_EQ(OutOfPool().size(), 1u);
}

TEST_F(VisitorTest, WithNoAttractionUnlockedAVisitorGoesStraightBackAndIsNotReplaced) {
    VisitorSetup setup;
    setup.carouselActive = false;
    Build(setup);
    TouristAIManager::Instance()->GetOneTouristAIFromPool();
    // No frame has run since the request, so the visitor must have gone back within the call
    // itself.
    EXPECT_TRUE(OutOfPool().empty());
    EXPECT_TRUE(log.contains("没有建筑物"));
    // Longer than the 9 s a replacement can take, so one that had been asked for would show.
    Seconds(12.0f);
    EXPECT_TRUE(OutOfPool().empty());
}

// The first visitor gets inside at roughly 6 s, when the second and third, out at 3 and 4 s, are
// still on their way. That leaves two walking and one inside when the carousel goes off.
TEST_F(VisitorTest, AnAttractionSwitchedOffSendsAwayThoseWalkingToItButNotThoseInside) {
    VisitorSetup setup;
    setup.perAttraction = 3;
    Build(setup);
    // The first comes out at 2 s and needs about 4 s to walk in; the others follow 1 s apart.
    TouristAIBehaviour* first = nullptr;
    Until(
        [&] {
            const auto out = OutOfPool();
            first = out.empty() ? nullptr : out.front();
            return first && first->touristAIState == TouristAIState::InBuilding;
        },
        15.0f);
    ASSERT_NE(first, nullptr);
    // Collected before the switch, because afterwards their state no longer tells who was walking.
    std::vector<TouristAIBehaviour*> walking;
    for (TouristAIBehaviour* v : OutOfPool()) {
        if (v->touristAIState == TouristAIState::MoveToTargetBuilding) {
            walking.push_back(v);
        }
    }
    ASSERT_EQ(walking.size(), 2u);
    At("Carousel")->SetActive(false);
    for (TouristAIBehaviour* v : walking) {
        // Checked without running a frame: switching the attraction off must redirect them at
        // once.
        EXPECT_EQ(v->touristAIState, TouristAIState::MoveToExit);
    }
    EXPECT_EQ(first->touristAIState, TouristAIState::InBuilding) << "inside, it keeps its stay";
    // Measured from about the moment of arrival, so the bound is the longest stay of 14 s plus a
    // little for frames.
    EXPECT_LE(Until([&] { return first->touristAIState != TouristAIState::InBuilding; }, 15.0f),
              14.05f);
    EXPECT_EQ(first->touristAIState, TouristAIState::MoveToExit);
}

// Two attractions with two visitors each. The totals are checked about 0.1 s either side of the
// due moments: two until 1.9 s, three at 2.1 s, four at 4.1 s after the send.
TEST_F(VisitorTest, AStartUpSendStaggersEachAttractionsVisitors) {
    VisitorSetup setup;
    setup.perAttraction = 2;
    setup.secondAttraction = true;
    Build(setup);
    ASSERT_EQ(BuildingMananger::Instance()->BuildingCount(), 2);
    for (const char* name : {"Carousel", "FerrisWheel"}) {
        At(name)->GetComponent<BuildingCtrl>()->CancelInvoke("AddTouristAI");  // only this send
    }
    TouristAIManager::Instance()->GetTouristAIFromPoolOnStart();
    Frames(1);
    EXPECT_EQ(OutOfPool().size(), 2u) << "one for each attraction at once";
    Seconds(1.9f);
    EXPECT_EQ(OutOfPool().size(), 2u);
    Seconds(0.2f);
    EXPECT_EQ(OutOfPool().size(), 3u) << "the first attraction's second at 2 s";
    Seconds(2.0f);
    EXPECT_EQ(OutOfPool().size(), 4u) << "the second attraction's second at 4 s";
}

TEST_F(VisitorTest, KeyFScansTheGraphAgainAfterAMoment) {
    Build();
    engine::PathGrid* grid = At("AStarMananger")->GetComponent<engine::PathGrid>();
    // The version goes up with each scan, so comparing it shows whether one has run even if the
    // result looks alike.
    const auto scans = grid->version();
    ASSERT_GT(grid->grid().BlockedCount(), 0);
    engine::InputService::Current().KeyDown(engine::KeyCode::F);
    Frames(1);
    // The key press has been handled, but the scan itself is put off and must not happen within
    // this frame.
    EXPECT_EQ(grid->version(), scans);
    Seconds(0.1f);
    EXPECT_EQ(grid->version(), scans + 1);
    EXPECT_EQ(grid->grid().BlockedCount(), 0) << "the footprints are hidden by then";
}

}  // namespace

// The carvers that cut on their own: stamps, one-off cutters, riding and trailing cutters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "levels/terrain/FollowCutter.h"
#include "levels/terrain/MeshGenerator.h"
#include "levels/terrain/MyCutter.h"
#include "levels/terrain/MyNewCutter.h"
#include "levels/terrain/Stamp.h"
#include "platform/engine/World.h"
#include "tests/levels/terrain/TerrainFixture.h"

using engine::Vector2;
using engine::Vector3;
using terraintest::RegionSetup;
using terraintest::TerrainTest;

namespace {

// A 41 x 41 region of spacing 0.1 at the origin (x and y from -2 to 2), registered.
class CarverTest : public TerrainTest {
  protected:
    // Node (x, y) lies at ((x - 20) / 10, (y - 20) / 10), so node (20, 20) is the origin and node
    // (10, 20) is at x -1. The node numbers in the tests are worked out this way.
    RegionGenerator* region = nullptr;

    void SetUp() override {
        region = Region({.width = 41, .height = 41, .scale = 0.1f});
        // Called once the region exists. A test that adds more regions calls it again, so that
        // they are registered too.
        Registry();
    }

    // Nodes of the inside (the ring is always empty) that hold no sand.
    std::vector<Vector2> EmptyNodes() const {
        // Anything below 1 counts, so a node that was only partly carved is listed as well.
        std::vector<Vector2> empty;
        for (int x = 1; x < 40; ++x) {
            for (int y = 1; y < 40; ++y) {
                if (Value(*region, x, y) < 1.0f) {
                    empty.push_back(region->map.NodePosition({}, x, y));
                }
            }
        }
        return empty;
    }

    // The carver comes back on an inactive object, so a test can still set its radius, size or
    // target. It does nothing until Wake, and the test then runs a frame to see the cut.
    template <class T>
    T* Carver(Vector3 at, const std::string& name = "carver") {
        engine::GameObject* go = Make(name);
        go->SetActive(false);
        go->transform().setPosition(at);
        auto* carver = go->AddComponent<T>();
        return carver;
    }
    static void Wake(engine::Component& c) { c.gameObject().SetActive(true); }
};

TEST_F(CarverTest, ARectangleStampClearsSevenTenthsOfItsSizeTurningWithTheObject) {
    const struct {
        const char* name;
        float degrees;
        Vector2 size;
        // Half of seven tenths of the size: a width of 2 gives 2 * 0.7 / 2 = 0.7 and a height of 4
        // gives 1.4.
        float halfWidth, halfHeight;  // of the cleared rectangle along the stamp's axes
    } cases[] = {
        {"upright 2 x 4", 0.0f, {2.0f, 4.0f}, 0.7f, 1.4f},
        {"quarter turn", 90.0f, {2.0f, 4.0f}, 0.7f, 1.4f},
        {"turned 30", 30.0f, {1.0f, 3.0f}, 0.35f, 1.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one region, so the sand is put back before each stamp.
        region->FillMap();
        // The offset of 0.05 puts the edges of the unturned stamp midway between nodes: 0.05 + 0.7
        // is 0.75, between the nodes at 0.7 and 0.8. Rounding then cannot decide which side a node
        // is on.
        auto* stamp = Carver<Stamp>({0.05f, 0.05f, 0.0f});
        stamp->cutterType = Stamp::CutterType::Rectangle;
        stamp->size = c.size;
        stamp->transform().setEulerAngles({0.0f, 0.0f, c.degrees});
        stamp->transform().setLocalScale({3.0f, 3.0f, 1.0f});  // ignored
        Wake(*stamp);
        Frames(1);

        const float turn = c.degrees * 3.14159265f / 180.0f;
        // The stamp's own axes after the turn. The dot products with them below give each node's
        // place along the width and the height, so one test of inside and outside serves every
        // angle.
        const Vector2 right{std::cos(turn), std::sin(turn)};
        const Vector2 up{-std::sin(turn), std::cos(turn)};
        EXPECT_NEAR((stamp->rightTop() - stamp->leftTop()).magnitude(), 2 * c.halfWidth, 1e-4f);
        EXPECT_NEAR((stamp->rightTop() - stamp->rightBottom()).magnitude(), 2 * c.halfHeight,
                    1e-4f);
        int cleared = 0;
        for (int x = 1; x < 40; ++x) {
            for (int y = 1; y < 40; ++y) {
                const Vector2 n = region->map.NodePosition({}, x, y) - Vector2{0.05f, 0.05f};
                const float along = n.x * right.x + n.y * right.y;
                const float across = n.x * up.x + n.y * up.y;
                const bool inside = std::fabs(along) < c.halfWidth - 1e-3f &&
                                    std::fabs(across) < c.halfHeight - 1e-3f;
                // A node within 0.001 of an edge is neither inside nor outside and is left
                // unchecked, since rounding could put it on either side.
                const bool outside = std::fabs(along) > c.halfWidth + 1e-3f ||
                                     std::fabs(across) > c.halfHeight + 1e-3f;
                if (inside) {
                    EXPECT_EQ(Value(*region, x, y), 0.0f) << x << ", " << y;
                } else if (outside) {
                    EXPECT_EQ(Value(*region, x, y), 1.0f) << x << ", " << y;
                }
                cleared += Value(*region, x, y) == 0.0f;
            }
        }
        // Guards against a case whose rectangle covers no node, in which the checks for cleared
        // sand would never run.
        EXPECT_GT(cleared, 0);
        engine::DestroyImmediate(stamp->gameObject());
    }
}

TEST_F(CarverTest, ACircleStampCutsADiscOfItsRadius) {
    auto* stamp = Carver<Stamp>({0.5f, -0.5f, 0.0f});
    stamp->radius = 0.8f;
    Wake(*stamp);
    Frames(1);
    int cut = 0;
    for (int x = 1; x < 40; ++x) {
        for (int y = 1; y < 40; ++y) {
            const float d = (region->map.NodePosition({}, x, y) - Vector2{0.5f, -0.5f}).magnitude();
            if (d < 0.8f - 1e-4f) {
                // A disc does not clear evenly: the value left grows in a straight line from 0 at
                // the centre to 1 at the rim, so a node 0.4 away keeps 0.5.
                EXPECT_NEAR(Value(*region, x, y), d / 0.8f, 1e-4f) << x << ", " << y;
                ++cut;
            } else if (d > 0.8f + 1e-4f) {
                EXPECT_EQ(Value(*region, x, y), 1.0f) << x << ", " << y;
            }
        }
    }
    // In steps of 0.1 the radius is 8. There are 197 grid points at distance 8 or less, and the
    // four at exactly 8 on the axes are not closer than the radius, which leaves 193.
    EXPECT_EQ(cut, 193) << "the nodes of spacing 0.1 closer than 0.8";
}

// The stamp is part of the level template, so it may start before the regions have built their
// maps; its cut waits until they have.
TEST_F(CarverTest, AStampCutsOnceAfterEveryRegionOfTheLevelHasBuiltItsMap) {
    std::vector<RegionGenerator*> fresh;
    auto* stamp = Carver<Stamp>({0.0f, 4.0f, 0.0f}, "stamp");
    stamp->radius = 0.5f;
    Wake(*stamp);  // woken (and started) before the regions below
    fresh.push_back(Region({.at = {0.0f, 4.0f}, .width = 21, .height = 21, .scale = 0.1f}));
    // Its centre is 4.9 from the stamp, within the limit of five, but its lowest nodes are at y
    // 7.9, which is 3.9 away and far beyond the radius of 0.5.
    fresh.push_back(Region({.at = {0.0f, 8.9f}, .width = 21, .height = 21, .scale = 0.1f}));
    Registry();
    Frames(1);
    EXPECT_EQ(Value(*fresh[0], 10, 10), 0.0f) << "the map it cut was already built";
    // One outline is the outer edge of the sand and the other is the edge of the hole, so the mesh
    // was built again after the cut.
    EXPECT_EQ(fresh[0]->meshGenerator.outlineCount(), 2) << "and the sand shows the hole";
    EXPECT_EQ(Value(*fresh[1], 10, 10), 1.0f) << "4.9 above it, out of reach of the radius";
    EXPECT_EQ(Value(*region, 20, 20), 1.0f) << "4 below it, but far from the disc";

    // With the sand put back, a second cut in any of the five frames would show at the centre
    // node.
    fresh[0]->FillMap();
    Frames(5);
    EXPECT_EQ(Value(*fresh[0], 10, 10), 1.0f) << "it cut once";
}

TEST_F(CarverTest, AStampCutsOnlyRegionsWithinFiveOfIt) {
    // The two regions stand on either side of the limit: 5.01 is out and exactly 5 is in. The
    // distance is taken to the region's position, as the huge radius would otherwise reach both.
    RegionGenerator* below = Region({.at = {0.0f, -5.01f}, .width = 3, .height = 3});
    RegionGenerator* above = Region({.at = {0.0f, 5.0f}, .width = 3, .height = 3});
    Registry();
    Frames(1);
    auto* stamp = Carver<Stamp>({});
    stamp->radius = 100.0f;  // reaches every node of every region
    Wake(*stamp);
    Frames(1);
    EXPECT_EQ(Value(*below, 1, 1), 1.0f);
    // The value left at the centre node is the distance over the radius, 5 / 100 = 0.05.
    EXPECT_LT(Value(*above, 1, 1), 0.1f) << "5 from the stamp, a twentieth of the radius";
    EXPECT_EQ(Value(*region, 20, 20), 0.0f);
}

TEST_F(CarverTest, AOneOffCutterCutsOnceWhereItIsAndThenRemovesItself) {
    Frames(1);
    auto* cutter = Carver<MyCutter>({-1.0f, 0.0f, 0.0f});
    // Taken before the cutter wakes, because the cutter destroys its own object and the pointer to
    // it must not be used afterwards.
    const engine::Handle<engine::GameObject> object(&cutter->gameObject());
    Wake(*cutter);
    Frames(1);
    EXPECT_EQ(Value(*region, 10, 20), 0.0f);
    Seconds(0.45f);
    EXPECT_TRUE(object);
    Seconds(0.1f);
    EXPECT_FALSE(object) << "gone after half a second";
}

TEST_F(CarverTest, AOneOffCutterWithATargetCutsAllAlongItsFlight) {
    Frames(1);
    engine::GameObject* target = Make("target");
    target->transform().setPosition({1.5f, 0.0f, 0.0f});
    auto* cutter = Carver<MyCutter>({-1.5f, 0.0f, 0.0f});
    cutter->targetPos = target;
    cutter->radius = 0.3f;
    const engine::Handle<engine::GameObject> object(&cutter->gameObject());
    Wake(*cutter);
    Seconds(0.4f);
    EXPECT_TRUE(object);
    // The flight is 3 units long, from -1.5 to 1.5, so x 0 after 0.4 seconds means about 0.8
    // seconds in all. The further half second below is enough to finish it.
    EXPECT_NEAR(cutter->transform().position().x, 0.0f, 0.1f) << "half-way, at an even speed";
    Seconds(0.5f);
    EXPECT_FALSE(object);
    for (float x = -1.5f; x <= 1.5f; x += 0.1f) {
        // Rounded rather than cut off, because adding 0.1 again and again drifts a little and
        // could otherwise pick the node before.
        const int node = static_cast<int>(std::lround(x / 0.1f)) + 20;
        EXPECT_LT(Value(*region, node, 20), 0.4f) << "a channel along the flight, at x " << x;
    }
    EXPECT_EQ(Value(*region, 20, 25), 1.0f) << "0.5 off the line";
}

// A riding cutter on a carrier that moves on some frames: it cuts in the frame it starts, then
// on frames when its counter is a multiple of n and it has moved since its last cut; a due
// frame without movement is checked again on the next one.
TEST_F(CarverTest, ARidingCutterCutsEveryNthFrameOnlyWhenItHasMoved) {
    const struct {
        const char* name;
        int n;
        float step;               // carrier movement on a moving frame
        std::vector<bool> moves;  // per frame
        // Frames are counted from 0 after the first cut, which is checked separately. In the third
        // case the cutter is due at frame 3 but rests, so it is checked again at 4 and cuts at 5,
        // when it moves.
        std::vector<int> cutFrames;
    } cases[] = {
        {"always moving", 3, 0.1f, std::vector<bool>(10, true), {0, 3, 6, 9}},
        {"resting", 3, 0.1f, std::vector<bool>(10, false), {}},
        {"due while resting, cuts as soon as it moves",
         3,
         0.1f,
         {true, false, false, false, false, true, false, false, false},
         {0, 5}},
        {"every frame", 1, 0.1f, std::vector<bool>(4, true), {0, 1, 2, 3}},
        {"n of 0 counts as 1", 0, 0.1f, std::vector<bool>(4, true), {0, 1, 2, 3}},
        // Moved means more than 1e-5 from the last cut; steps below it add up.
        {"creeping", 3, 4e-6f, std::vector<bool>(5, true), {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(1);  // the region has its map
        auto* cutter = Carver<MyNewCutter>({-1.8f, 0.0f, 0.0f});
        cutter->n = c.n;
        cutter->radius = 0.05f;  // clears only the node it stands on
        Wake(*cutter);
        Frames(1);
        EXPECT_LT(Value(*region, 2, 20), 1e-3f) << "the first cut, where it starts";

        std::vector<int> cuts;
        for (int frame = 0; frame < static_cast<int>(c.moves.size()); ++frame) {
            engine::Transform& t = cutter->transform();
            if (c.moves[frame]) {
                // Moved before the frame runs, so the cutter sees this frame's movement in this
                // frame.
                t.setPosition(t.position() + Vector3{c.step, 0.0f, 0.0f});
            }
            // The sand is put back before every frame, so an empty node afterwards can only come
            // from a cut made in that frame.
            region->FillMap();
            Frames(1);
            if (!EmptyNodes().empty()) {
                cuts.push_back(frame);
            }
        }
        EXPECT_EQ(cuts, c.cutFrames);
        // Removed before the next case, or this cutter would go on cutting into the new one's
        // frames.
        engine::DestroyImmediate(cutter->gameObject());
    }
}

TEST_F(CarverTest, ATrailingCutterFollowsItsTargetAtACappedSpeedWhileTheFingerIsDown) {
    Frames(1);
    engine::GameObject* target = Make("target");
    target->transform().setPosition({-1.5f, 0.0f, 0.0f});
    auto* follower = Carver<FollowCutter>({0.0f, -1.5f, 0.0f});
    follower->target = target;
    follower->lerpDuration = 2.0f;  // 10 units a second: 1/6 a frame at 60 frames a second
    follower->radius = 0.15f;
    Wake(*follower);
    PlayerCutter(nullptr)->transform().setPosition({0.0f, 0.0f, 0.0f});
    Registry();

    // On the first frame with the finger down the follower goes straight to its target. From there
    // on its speed is capped, so moving the target 3 units away leaves it trailing.
    input.PointerDown({100.0f, 100.0f});
    Frames(1);
    EXPECT_EQ(follower->transform().position(), Vector3(-1.5f, 0.0f, 0.0f)) << "jumps on";
    target->transform().setPosition({1.5f, 0.0f, 0.0f});
    Frames(9);
    // Nine frames of 1/6 are 1.5, which takes it from -1.5 to 0, half of the way to the target.
    EXPECT_NEAR(follower->transform().position().x, 0.0f, 1e-3f) << "9 frames of 1/6";
    EXPECT_EQ(Value(*region, 5, 20), 0.0f);
    EXPECT_LT(Value(*region, 20, 20), 0.01f);
    // Node 25 is at x 0.5, beyond the 0.15 that the cutter reaches from x 0.
    EXPECT_EQ(Value(*region, 25, 20), 1.0f) << "not there yet";

    target->transform().setPosition({0.0f, 1.5f, 0.0f});
    // The target moves and the finger lifts before the same frame. The follower jumps to the new
    // place without cutting, so node (20, 35), which is where it lands, keeps its sand.
    input.PointerUp();
    Frames(1);
    EXPECT_EQ(follower->transform().position(), Vector3(0.0f, 1.5f, 0.0f)) << "jumps off";
    Frames(3);
    EXPECT_EQ(Value(*region, 20, 35), 1.0f) << "no cut while the finger is up";
}

}  // namespace

// The scene's walkable grid (what a scan marks) and the agent that follows a marker over it.
#include "platform/navigation/PathGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/LogCapture.h"
#include "platform/engine/World.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/PathAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Scans need real colliders in a running scene, so the fixture builds objects through EngineTest
// and reads the result back from the grid cell by cell.
class PathGridTest : public enginetest::EngineTest {
  protected:
    // 20 × 20 cells of 0.5 around the origin: x and z from −5 to 5.
    PathGrid* MakeGrid() {
        auto* grid = Make("A*")->AddComponent<PathGrid>();
        grid->width = 20;
        grid->depth = 20;
        grid->nodeSize = 0.5f;
        return grid;
    }

    // The position is the centre of the box: at y = 0.5 with a height of 1 it stands on the ground
    // from 0 to 1. Height matters, because a scan passes over colliders above its slab.
    GameObject* Footprint(Vector3 at, Vector3 size, const std::string& name = "footprint") {
        GameObject* go = Make(name);
        go->transform().setPosition(at);
        go->AddComponent<BoxCollider>()->setSize(size);
        return go;
    }

    // Answers for the whole cell that holds the point: (1.1, 2.9) stands for the cell from 1 to
    // 1.5 in x and 2.5 to 3 in z.
    static bool Blocked(const PathGrid& grid, float x, float z) {
        return !grid.grid().IsWalkable(grid.grid().CellAt({x, 0, z}));
    }
};

TEST_F(PathGridTest, AScanMarksTheFootprintsOfTheCollidersPresent) {
    PathGrid* grid = MakeGrid();
    Footprint({2, 0.5f, 2}, {2, 1, 2});  // cells x, z in [1, 3]
    GameObject* turned = Footprint({-3, 0.5f, -3}, {1, 1, 3});
    turned->transform().setRotation(Quaternion::Euler(0, 90, 0));   // 3 along x, 1 along z
    Make("post")->AddComponent<SphereCollider>()->setRadius(0.4f);  // at the origin
    grid->Scan();
    EXPECT_TRUE(Blocked(*grid, 2, 2));
    EXPECT_TRUE(Blocked(*grid, 1.1f, 2.9f));
    EXPECT_FALSE(Blocked(*grid, 3.4f, 2));
    // The turned box covers x from −4.5 to −1.5 and z from −3.5 to −2.5, so this point is inside.
    // The next one, at z = −4.2, would be blocked only if the turn were ignored.
    EXPECT_TRUE(Blocked(*grid, -4.2f, -3));
    EXPECT_FALSE(Blocked(*grid, -3, -4.2f)) << "the footprint turned with its object";
    EXPECT_TRUE(Blocked(*grid, 0.1f, 0.1f));
    // With cells of 0.5, the 2 × 2 box covers 4 × 4 = 16, the turned 3 × 1 box 6 × 2 = 12, and the
    // sphere the 4 cells that meet at the origin.
    EXPECT_EQ(grid->grid().BlockedCount(), 16 + 12 + 4);
    EXPECT_EQ(grid->version(), 1u);
}

// One change that should make the scan pass over a box. Unchanged, that box would block 16 cells,
// so a count of zero can only come from the change.
struct IgnoredCase {
    const char* name;
    std::function<void(GameObject&)> change;
};

// PathGridTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class IgnoredColliders : public PathGridTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredColliders, LeaveTheGroundWalkable) {
    PathGrid* grid = MakeGrid();
    // All layers but 9, the layer that the "another_layer" case moves the box to.
    grid->obstacleLayers = ~(1 << 9);
    GameObject* go = Footprint({0, 0.5f, 0}, {2, 1, 2});
    // Has to come before Scan(), which reads the colliders as they are at that moment.
    GetParam().change(*go);
    grid->Scan();
    EXPECT_EQ(grid->grid().BlockedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IgnoredColliders,
    ::testing::Values(
        IgnoredCase{"a_trigger",
                    [](GameObject& g) { g.GetComponent<Collider>()->setIsTrigger(true); }},
        IgnoredCase{"a_moving_body",
                    [](GameObject& g) { g.AddComponent<Rigidbody>()->setIsKinematic(true); }},
        IgnoredCase{"switched_off",
                    [](GameObject& g) { g.GetComponent<Collider>()->setEnabled(false); }},
        IgnoredCase{"an_inactive_object", [](GameObject& g) { g.SetActive(false); }},
        IgnoredCase{"another_layer", [](GameObject& g) { g.setLayer(9); }},
        IgnoredCase{"above_the_scanned_slab",
                    [](GameObject& g) {
                        // The box is 1 high, so here it spans y from 3.5 to 4.5.
                        g.transform().setPosition({0, 4, 0});
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathGridTest, FootprintsHiddenAfterTheScanStayUntilTheNextScan) {
    PathGrid* grid = MakeGrid();
    GameObject* footprints = Footprint({0, 0.5f, 0}, {2, 1, 2});
    grid->Scan();
    // Hiding the object does not touch the grid, which is a snapshot; the ground opens only when
    // something calls Scan() again.
    footprints->SetActive(false);
    EXPECT_EQ(grid->grid().BlockedCount(), 16);
    grid->Scan();
    EXPECT_EQ(grid->grid().BlockedCount(), 0);
    EXPECT_EQ(grid->version(), 2u);
}

TEST_F(PathGridTest, PaddingGrowsTheFootprints) {
    PathGrid* grid = MakeGrid();
    // The box grows from [−1, 1] to [−1.3, 1.3]. That reaches into the cell from 1 to 1.5, which
    // holds 1.2, but not into the next one, which holds 1.6.
    grid->padding = 0.3f;
    Footprint({0, 0.5f, 0}, {2, 1, 2});
    grid->Scan();
    EXPECT_TRUE(Blocked(*grid, 1.2f, 0));
    EXPECT_FALSE(Blocked(*grid, 1.6f, 0));
}

// Scans from its OnEnable, as the park's path manager does when the scene opens.
class ScanOnEnable : public Component {
  public:
    // Must be set before the object enters the scene, because OnEnable uses it without a check.
    Handle<PathGrid> grid;
    void OnEnable() override { grid->Scan(); }
};

TEST_F(PathGridTest, AScanFromAnEarlierObjectsOnEnableSeesTheFootprintsBuiltAfterIt) {
    PathGrid* grid = MakeGrid();
    auto root = GameObject::CreateDetached("Park");
    auto manager = GameObject::CreateDetached("AStarManager");
    // The handle is assigned after AddComponent returns, which works because OnEnable waits until
    // the detached tree is placed in the scene.
    manager->AddComponent<ScanOnEnable>()->grid = grid;
    auto area = GameObject::CreateDetached("BuildingColliders");
    area->AddComponent<BoxCollider>()->setSize({2, 1, 2});
    // The manager goes in first on purpose: its OnEnable scans ahead of its sibling's turn, and
    // the sibling's 16 cells must be marked all the same.
    root->AddChild(std::move(manager));
    root->AddChild(std::move(area));
    runtime->PlaceInScene(std::move(root), runtime->activeScene());
    EXPECT_EQ(grid->grid().BlockedCount(), 16);
}

TEST_F(PathGridTest, BadSettingsLogAnErrorAndLeaveOpenGround) {
    PathGrid* grid = MakeGrid();
    grid->nodeSize = 0.0f;
    Footprint({0, 0.5f, 0}, {2, 1, 2});
    LogCapture log;
    grid->Scan();
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot scan a grid"));
    EXPECT_TRUE(grid->grid().empty());
    // An empty grid counts as open ground, so agents still get a straight path of one leg.
    EXPECT_EQ(grid->FindPath({-4, 0, 0}, {4, 0, 0}).waypoints.size(), 1u);
    grid->nodeSize = 0.5f;
    // The cell size is valid again, so only the count is at fault: 4096 × 4096 is 16,777,216
    // cells.
    grid->width = 1 << 12;
    grid->depth = 1 << 12;
    grid->Scan();
    EXPECT_TRUE(grid->grid().empty()) << "too many cells";
}

// Adds a walking visitor and the marker it follows. No grid is made in SetUp, so each test decides
// whether there is one. The marker starts below the visitor, which leaves nothing to walk until a
// test moves it.
class PathAgentTest : public PathGridTest {
  protected:
    GameObject* visitor = nullptr;
    GameObject* marker = nullptr;
    PathAgent* agent = nullptr;

    void SetUp() override {
        visitor = Make("visitor");
        visitor->transform().setPosition({-4, 0.3f, 0});
        marker = Make("marker");
        marker->transform().setPosition({-4, 0, 0});
        agent = visitor->AddComponent<PathAgent>();
        agent->destination = marker;
        agent->speed = 2.0f;
    }

    static float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(PathAgentTest, WalksAroundAWallToTheMarkerAtItsSpeedKeepingItsHeight) {
    PathGrid* grid = MakeGrid();
    // Covers x from −0.5 to 0.5 and z from −5 to 3. It touches the grid's lower edge, so the way
    // round is on the upper side only.
    Footprint({0, 0.5f, -1}, {1, 1, 8});  // a wall across the way, open beyond z = 3
    grid->Scan();
    marker->transform().setPosition({4, 0, 0});
    Frames(1, 0.1f);
    const std::vector<Vector3> path = agent->remainingPath();
    ASSERT_GE(path.size(), 2u) << "a detour, not a straight line";
    for (const Vector3& p : path) {
        EXPECT_FALSE(Blocked(*grid, p.x, p.z));
    }
    float previous = agent->remainingDistance();
    // The straight way is 8 units; round the wall's end it is a little over 10, less the 0.2
    // already walked in the first frame.
    EXPECT_GT(previous, 8.0f + 1.0f);
    for (int i = 0; i < 20; ++i) {
        Frames(1, 0.1f);
        EXPECT_FALSE(
            Blocked(*grid, visitor->transform().position().x, visitor->transform().position().z));
        const float left = agent->remainingDistance();
        // The step that arrives may be shorter than 0.2, so it is left out of the speed check.
        if (!agent->reachedEndOfPath()) {
            EXPECT_NEAR(previous - left, 0.2f, 1e-3f) << "2 units per second";
        }
        previous = left;
    }
    // Ten seconds at 2 units per second allow 20 units, ample for the rest of the detour.
    Seconds(10.0f, 0.1f);
    EXPECT_TRUE(agent->reachedEndOfPath());
    EXPECT_LT(FlatDistance(visitor->transform().position(), {4, 0, 0}), 1e-4f);
    EXPECT_FLOAT_EQ(visitor->transform().position().y, 0.3f);
}

TEST_F(PathAgentTest, ReplansWhenTheMarkerMovesAndWhenTheGridIsScannedAgain) {
    PathGrid* grid = MakeGrid();
    grid->Scan();
    marker->transform().setPosition({4, 0, 0});
    Frames(1, 0.1f);
    ASSERT_EQ(agent->remainingPath().size(), 1u) << "open ground: straight";
    GameObject* wall = Footprint({0, 0.5f, -1}, {1, 1, 8});
    Frames(1, 0.1f);
    EXPECT_EQ(agent->remainingPath().size(), 1u) << "a new collider is not seen before a scan";
    grid->Scan();
    Frames(1, 0.1f);
    EXPECT_GE(agent->remainingPath().size(), 2u);
    wall->SetActive(false);
    // The wall is hidden without a scan, so the grid still holds it; the new path can only come
    // from the marker's move.
    marker->transform().setPosition({-2, 0, 4});
    Frames(1, 0.1f);
    const auto path = agent->remainingPath();
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.back().x, -2.0f, 1e-4f);
    EXPECT_NEAR(path.back().z, 4.0f, 1e-4f);
}

TEST_F(PathAgentTest, WithoutAGridItWalksStraightAndFacesTheWay) {
    marker->transform().setPosition({-4, 5, 3});
    Frames(10, 0.1f);
    // Ten frames of 0.1 s at speed 2 cover 2 of the 3 units. The next ten have only 1 unit left to
    // walk and must stop at the marker.
    EXPECT_NEAR(visitor->transform().position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(visitor->transform().position().x, -4.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(visitor->transform().forward(), {0, 0, 1}), 1.0f, 1e-4f);
    Frames(10, 0.1f);
    EXPECT_TRUE(agent->reachedEndOfPath());
    EXPECT_FLOAT_EQ(visitor->transform().position().y, 0.3f) << "the marker's height is ignored";
}

TEST_F(PathAgentTest, DisabledItStandsStillAndAGoneMarkerStopsIt) {
    marker->transform().setPosition({4, 0, 0});
    Frames(2, 0.1f);
    const Vector3 stopped = visitor->transform().position();
    agent->setEnabled(false);
    Frames(5, 0.1f);
    EXPECT_EQ(visitor->transform().position(), stopped);
    agent->setEnabled(true);
    Frames(1, 0.1f);
    // One frame's step from where it stood: the five disabled frames are not made up for, or it
    // would be a whole unit further.
    EXPECT_NEAR(visitor->transform().position().x, stopped.x + 0.2f, 1e-4f);
    Destroy(*marker);
    Frames(1, 0.1f);
    // Sampled one frame after Destroy(), so the test leaves open whether the visitor still moves
    // during that frame.
    const Vector3 left = visitor->transform().position();
    Frames(5, 0.1f);
    EXPECT_EQ(visitor->transform().position(), left);
}

TEST_F(PathAgentTest, AnEnclosedMarkerIsApproachedAsNearAsTheGroundAllows) {
    PathGrid* grid = MakeGrid();
    // A closed ring of walls round (3, 3): the marker inside cannot be reached.
    Footprint({3, 0.5f, 4.25f}, {3, 1, 0.5f});
    // Together the walls span 1.5 to 4.5 on both axes and leave an open room from 2 to 4 inside,
    // cut off from the rest.
    Footprint({3, 0.5f, 1.75f}, {3, 1, 0.5f});
    Footprint({1.75f, 0.5f, 3}, {0.5f, 1, 3});
    Footprint({4.25f, 0.5f, 3}, {0.5f, 1, 3});
    grid->Scan();
    marker->transform().setPosition({3, 0, 3});
    Seconds(8.0f, 0.1f);
    EXPECT_TRUE(agent->reachedEndOfPath());
    // The nearest free cells outside the ring have their centres at 1.25 or 4.75 on one axis,
    // about 1.77 from the marker.
    EXPECT_LT(FlatDistance(visitor->transform().position(), {3, 0, 3}), 2.0f);
    EXPECT_FALSE(
        Blocked(*grid, visitor->transform().position().x, visitor->transform().position().z));
}

}  // namespace

// A* over the walkable grid: paths go around blocked cells, never squeeze between two of them,
// end at the goal when it can be reached and as near as possible when not.
#include "platform/navigation/GridPathfinder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::GridPathfinder;
using engine::Vector2;
using engine::Vector3;
using engine::WalkableGrid;

// A grid drawn as text, first row at the top (highest z): '#' blocked, '.' walkable. Cells are
// 1 wide with the grid's corner at the world origin, so cell (x, z) spans [x, x + 1] × [z, z + 1].
WalkableGrid Draw(const std::vector<std::string>& rows) {
    const int depth = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    WalkableGrid grid(Vector2{0, 0}, width, depth, 1.0f);
    for (int r = 0; r < depth; ++r) {
        for (int x = 0; x < width; ++x) {
            grid.SetBlocked({x, depth - 1 - r}, rows[r][x] == '#');
        }
    }
    return grid;
}

float Length(Vector3 from, const std::vector<Vector3>& path) {
    float total = 0.0f;
    for (const Vector3& p : path) {
        total += std::hypot(p.x - from.x, p.z - from.z);
        from = p;
    }
    return total;
}

struct PathCase {
    const char* name;
    std::vector<std::string> map;
    Vector3 from;
    Vector3 to;
    bool reachesGoal;
    Vector3 end;      // the last waypoint
    float maxLength;  // of the whole path from `from`
    int waypoints;    // -1: any number
};

const float kRoot2 = std::sqrt(2.0f);

class PathCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathCases, FindTheShortestClearPath) {
    const PathCase& c = GetParam();
    const WalkableGrid grid = Draw(c.map);
    GridPathfinder finder;
    const GridPathfinder::Result result = finder.FindPath(grid, c.from, c.to);
    ASSERT_FALSE(result.waypoints.empty());
    EXPECT_EQ(result.reachedGoal, c.reachesGoal);
    const Vector3 last = result.waypoints.back();
    EXPECT_NEAR(last.x, c.end.x, 1e-4f);
    EXPECT_NEAR(last.z, c.end.z, 1e-4f);
    EXPECT_LE(Length(c.from, result.waypoints), c.maxLength + 1e-3f);
    if (c.waypoints >= 0) {
        EXPECT_EQ(static_cast<int>(result.waypoints.size()), c.waypoints);
    }
    // Every leg after the first stays on walkable ground (the first may leave a blocked start).
    for (std::size_t i = 1; i < result.waypoints.size(); ++i) {
        EXPECT_TRUE(GridPathfinder::Clear(grid, result.waypoints[i - 1], result.waypoints[i]))
            << "leg " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Maps, PathCases,
    ::testing::Values(
        PathCase{"open_ground_is_one_straight_leg",
                 {".....", ".....", "....."},
                 {0.5f, 0, 0.5f},
                 {4.2f, 0, 2.7f},
                 true,
                 {4.2f, 0, 2.7f},
                 std::hypot(3.7f, 2.2f),
                 1},
        PathCase{"a_wall_is_passed_through_its_gap",
                 // the gap is the cell (2, 4)
                 {".....", "..#..", "..#..", "..#..", "....."},
                 {0.5f, 0, 2.5f},
                 {4.5f, 0, 2.5f},
                 true,
                 {4.5f, 0, 2.5f},
                 4.0f + 2.0f * kRoot2,  // no longer than the cell path round the wall's end
                 -1},
        PathCase{"no_squeezing_between_two_diagonal_blocks",
                 {"...", ".#.", "#..", "..."},
                 {0.5f, 0, 2.5f},
                 {1.5f, 0, 1.5f},
                 true,
                 {1.5f, 0, 1.5f},
                 // not the diagonal through the pinch: round by the top row and the right column
                 6.0f,
                 4},
        PathCase{"an_enclosed_goal_ends_at_the_nearest_reachable_cell",
                 {".......", "...###.", "...#.#.", "...###.", "......."},
                 {0.5f, 0, 2.5f},
                 {4.5f, 0, 2.5f},
                 false,
                 {2.5f, 0, 2.5f},
                 2.0f,
                 1},
        PathCase{"a_goal_on_a_blocked_cell_ends_beside_it",
                 {".....", "...#.", "....."},
                 {0.5f, 0, 1.5f},
                 {3.2f, 0, 1.5f},  // nearer the free cell on its left than those around
                 false,
                 {2.5f, 0, 1.5f},
                 2.0f,
                 1},
        PathCase{"a_start_on_a_blocked_cell_leaves_by_the_nearest_free_one",
                 {".....", ".#...", "....."},
                 {1.4f, 0, 1.5f},
                 {4.5f, 0, 1.5f},
                 true,
                 {4.5f, 0, 1.5f},
                 6.1f,
                 -1},
        PathCase{"a_goal_beyond_the_grid_is_walked_to_from_its_edge",
                 {"....", "....", "...."},
                 {0.5f, 0, 1.5f},
                 {9.0f, 0, 1.5f},
                 true,
                 {9.0f, 0, 1.5f},
                 8.5f,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridPathfinder, ThroughAGapTheLegsTouchNoBlockedCell) {
    const WalkableGrid grid = Draw({".....", "..#..", "..#..", "..#..", "....."});
    GridPathfinder finder;
    const auto result = finder.FindPath(grid, {0.5f, 0, 2.5f}, {4.5f, 0, 2.5f});
    ASSERT_TRUE(result.reachedGoal);
    bool overTheWall = false;
    for (const Vector3& p : result.waypoints) {
        overTheWall = overTheWall || (p.z > 4.0f || p.z < 1.0f);
    }
    EXPECT_TRUE(overTheWall) << "the path goes round the top or bottom row";
}

TEST(GridPathfinder, NothingToWalkOrNonFiniteInputGivesNoPath) {
    WalkableGrid full = Draw({"##", "##"});
    GridPathfinder finder;
    EXPECT_TRUE(finder.FindPath(full, {0.5f, 0, 0.5f}, {1.5f, 0, 1.5f}).waypoints.empty());
    const WalkableGrid open = Draw({"..", ".."});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(finder.FindPath(open, {nan, 0, 0}, {1, 0, 1}).waypoints.empty());
    EXPECT_TRUE(finder.FindPath(open, {0, 0, 0}, {1, 0, std::numeric_limits<float>::infinity()})
                    .waypoints.empty());
}

TEST(GridPathfinder, AnEmptyGridIsOpenGround) {
    GridPathfinder finder;
    const auto result = finder.FindPath(WalkableGrid(), {0, 0, 0}, {5, 0, 5});
    ASSERT_EQ(result.waypoints.size(), 1u);
    EXPECT_TRUE(result.reachedGoal);
}

TEST(GridPathfinder, RepeatedSearchesOnOneFinderAgree) {
    const WalkableGrid grid = Draw({"......", ".####.", "......", ".####.", "......"});
    GridPathfinder finder;
    const auto first = finder.FindPath(grid, {0.5f, 0, 0.5f}, {5.5f, 0, 4.5f});
    for (int i = 0; i < 3; ++i) {
        finder.FindPath(grid, {5.5f, 0, 0.5f}, {0.5f, 0, 2.5f});
    }
    const auto again = finder.FindPath(grid, {0.5f, 0, 0.5f}, {5.5f, 0, 4.5f});
    ASSERT_EQ(first.waypoints.size(), again.waypoints.size());
    for (std::size_t i = 0; i < first.waypoints.size(); ++i) {
        EXPECT_EQ(first.waypoints[i], again.waypoints[i]);
    }
}

struct ClearCase {
    const char* name;
    Vector3 from;
    Vector3 to;
    bool clear;
};

class ClearLines : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearLines, SeeBlockedCellsOnTheWay) {
    // One blocked cell at (2, 1), and the pair (0, 3) / (1, 4) touching at a corner.
    const WalkableGrid grid = Draw({".#...", "#....", ".....", "..#..", "....."});
    EXPECT_EQ(GridPathfinder::Clear(grid, GetParam().from, GetParam().to), GetParam().clear);
    EXPECT_EQ(GridPathfinder::Clear(grid, GetParam().to, GetParam().from), GetParam().clear);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, ClearLines,
    ::testing::Values(
        ClearCase{"below_the_block", {0.5f, 0, 0.5f}, {4.5f, 0, 0.5f}, true},
        ClearCase{"through_the_block", {0.5f, 0, 1.5f}, {4.5f, 0, 1.5f}, false},
        ClearCase{"clipping_its_corner", {1.5f, 0, 0.5f}, {3.5f, 0, 2.6f}, false},
        ClearCase{"through_the_corner_of_a_diagonal_pair", {0.5f, 0, 4.5f}, {1.5f, 0, 3.5f}, false},
        ClearCase{"from_far_outside_past_the_grid", {-50, 0, -3}, {50, 0, -3}, true},
        ClearCase{"from_outside_into_the_block", {2.5f, 0, -20}, {2.5f, 0, 1.5f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

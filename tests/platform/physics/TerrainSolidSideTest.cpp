// Which side of a terrain outline is sand: islands, holes, any winding, messy outlines.
#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

// An island of sand from (-5,-5) to (5,5) with a carved hole from (-2,-2) to (2,2).
Path Island() {
    return Rect(-5, -5, 5, 5);
}
Path Hole() {
    return Rect(-2, -2, 2, 2);
}

struct OutlineCase {
    const char* name;
    Path island;
    Path hole;
};
void PrintTo(const OutlineCase& c, std::ostream* os) {
    *os << c.name;
}

class TerrainSolidSide : public PhysicsTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(TerrainSolidSide, SandHoldsBallsOnTopAndInsideTheHole) {
    const OutlineCase& c = GetParam();
    constexpr float r = 0.25f;
    Terrain({c.island, c.hole});
    GameObject* onSand = Ball({3.5f, 7.0f}, r, "onSand");
    GameObject* inHole = Ball({0.0f, 1.0f}, r, "inHole");
    Steps(150);

    EXPECT_NEAR(Position(onSand).y, 5.0f + r, 0.03f) << "rests on top of the sand";
    EXPECT_NEAR(Position(onSand).x, 3.5f, 0.01f);
    EXPECT_NEAR(Position(inHole).y, -2.0f + r, 0.03f) << "rests on the floor of the hole";
    EXPECT_LT(onSand->GetComponent<Rigidbody2D>()->velocity().magnitude(), 0.05f);
    EXPECT_LT(inHole->GetComponent<Rigidbody2D>()->velocity().magnitude(), 0.05f);

    EXPECT_NE(Physics2D::OverlapPoint({3.5f, 0.0f}), nullptr) << "inside the sand";
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 1.0f}), nullptr) << "the hole is empty";
    EXPECT_EQ(Physics2D::OverlapPoint({7.0f, 0.0f}), nullptr) << "outside the island";
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, TerrainSolidSide,
    ::testing::Values(
        OutlineCase{"island_ccw_hole_ccw", Island(), Hole()},
        OutlineCase{"island_cw_hole_cw", Reversed(Island()), Reversed(Hole())},
        OutlineCase{"island_cw_hole_ccw", Reversed(Island()), Hole()},
        OutlineCase{"rotated_starts", Rotated(Island(), 2), Rotated(Reversed(Hole()), 3)},
        OutlineCase{"subdivided", Subdivided(Island(), 0.3f), Reversed(Subdivided(Hole(), 0.3f))},
        OutlineCase{"duplicates_and_tiny_edges", WithDuplicates(Subdivided(Island(), 0.3f), 3, 4),
                    WithDuplicates(Reversed(Subdivided(Hole(), 0.3f)), 2, 5)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AnIslandInsideAHoleIsSandAgain) {
    // Even-odd nesting: sand, a hole in it, and a small island of sand inside the hole.
    Terrain({Reversed(Rect(-6, -6, 6, 6)), Rect(-4, -4, 4, 4), Reversed(Rect(-1, -3, 1, -1))});
    GameObject* onInner = Ball({0.0f, 1.0f}, 0.25f);
    Steps(150);
    EXPECT_NEAR(Position(onInner).y, -1.0f + 0.25f, 0.03f);
    EXPECT_NE(Physics2D::OverlapPoint({0.0f, -2.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 0.0f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({5.0f, 0.0f}), nullptr);
}

TEST_F(PhysicsTest, PreparingTheOutlineLeavesTheCallersPointsAlone) {
    const Path messy = WithDuplicates(Subdivided(Reversed(Island()), 0.5f), 2, 3);
    PolygonCollider2D* terrain = Terrain({messy});
    Steps(1);
    EXPECT_EQ(terrain->GetPath(0), messy);
    EXPECT_EQ(terrain->GetTotalPointCount(), static_cast<int>(messy.size()));
    EXPECT_GT(terrain->chainPieceCount(), 0);
}

TEST_F(PhysicsTest, DegenerateAndBrokenPathsAreSkippedWithoutHarm) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PolygonCollider2D* terrain = Terrain({
        {{0, 0}, {1, 0}},                               // two points
        {{0, 0}, {0.001f, 0}, {0.002f, 0.001f}},        // welds down to one point
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},               // no area
        {{-5, -5}, {nan, 0}, {5, -5}, {5, 0}, {-5, 0}}  // one bad point, otherwise fine
    });
    terrain->SetPath(7, Island());   // refused: no such path
    terrain->SetPath(-1, Island());  // refused
    EXPECT_TRUE(terrain->GetPath(9).empty());
    GameObject* ball = Ball({0.0f, 2.0f});
    Steps(100);
    EXPECT_NEAR(Position(ball).y, 0.25f, 0.03f) << "the one usable path holds the ball";
}

}  // namespace

namespace {

TEST_F(PhysicsTest, PathsDroppedAndAddedAgainStartEmpty) {
    // Carving joins and splits outlines, so the path count of terrain goes down and up; the
    // storage of dropped paths is kept, but what it held must not come back.
    PolygonCollider2D* terrain = Terrain({Island(), Hole()});
    Steps(1);
    ASSERT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr) << "inside the hole";

    terrain->setPathCount(1);
    terrain->setPathCount(3);
    Steps(1);
    EXPECT_TRUE(terrain->GetPath(1).empty());
    EXPECT_TRUE(terrain->GetPath(2).empty());
    EXPECT_EQ(terrain->GetTotalPointCount(), 4);
    EXPECT_NE(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr) << "the hole is filled again";

    // A path given as part of a larger buffer, the way outlines are stored side by side.
    const Path both = [] {
        Path p = Island();
        const Path hole = Hole();
        p.insert(p.end(), hole.begin(), hole.end());
        return p;
    }();
    terrain->SetPath(2, std::span<const Vector2>(both).subspan(4, 4));
    Steps(1);
    EXPECT_EQ(terrain->GetPath(2), Hole());
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr) << "the hole is back";
}

}  // namespace

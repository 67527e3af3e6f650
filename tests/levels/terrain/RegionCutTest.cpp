// The two cuts of a terrain region, where its nodes stand, and what a cut leaves of the sand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "levels/terrain/MeshGenerator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LogCapture.h"
#include "tests/levels/terrain/TerrainFixture.h"

using engine::Vector2;
using engine::Vector3;
using terraintest::RegionSetup;
using terraintest::TerrainTest;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The round cut as stated: every node tested, no bounding box.
void ReferenceRoundCut(RegionMap& map, Vector2 centre, Vector2 point, float radius) {
    const Vector3 offset = map.offset();
    const Vector2 p{point.x + offset.x - centre.x, point.y + offset.y - centre.y};
    for (int x = 0; x < map.width(); ++x) {
        for (int y = 0; y < map.height(); ++y) {
            const float dx = p.x - map.scale() * static_cast<float>(x);
            const float dy = p.y - map.scale() * static_cast<float>(y);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < radius && d / radius < map(x, y)) {
                map(x, y) = d / radius;
            }
        }
    }
}

bool OutlinesClosed(const MeshGenerator& builder) {
    for (int i = 0; i < builder.outlineCount(); ++i) {
        const auto outline = builder.outline(i);
        if (outline.size() < 4 || outline.front() != outline.back()) {
            return false;
        }
    }
    return true;
}

class RegionCutTest : public TerrainTest {};

// A 9 x 9 region of node spacing 1 centred on the origin: node (4, 4) stands at (0, 0).
TEST_F(RegionCutTest, ARoundCutLowersNodesInsideItsRadiusToTheirShareOfIt) {
    const struct {
        Vector3 point;
        float expected;  // of node (4, 4)
        bool solid;
    } cases[] = {
        {{0.5f, 0.0f, 0.0f}, 0.5f, false},    // half-way: empty
        {{0.0f, -0.75f, 7.0f}, 0.75f, true},  // z plays no part; still sand
        {{1.0f, 0.0f, 0.0f}, 1.0f, true},     // exactly at the radius: kept
        {{0.0f, -1.0f, 0.0f}, 1.0f, true},    // and below
        {{0.0f, 0.0f, 0.0f}, 0.0f, false},    // the centre empties
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cut at " << c.point.x << ", " << c.point.y);
        RegionGenerator* region = StartedRegion({});
        region->Cut(c.point, 1.0f);
        EXPECT_FLOAT_EQ(Value(*region, 4, 4), c.expected);
        EXPECT_EQ(Value(*region, 4, 4) >= MeshGenerator::isoLevel, c.solid);
        EXPECT_EQ(Value(*region, 6, 4), 1.0f) << "two away: untouched";
    }
}

TEST_F(RegionCutTest, CutsOnlyLowerValues) {
    RegionGenerator* region = StartedRegion({});
    region->Cut(Vector3{0.5f, 0.0f, 0.0f}, 1.0f);
    region->Cut(Vector3{0.75f, 0.0f, 0.0f}, 1.0f);  // would give 0.75
    EXPECT_FLOAT_EQ(Value(*region, 4, 4), 0.5f);
    region->Cut(Vector3{0.25f, 0.0f, 0.0f}, 1.0f);
    EXPECT_FLOAT_EQ(Value(*region, 4, 4), 0.25f);
}

TEST_F(RegionCutTest, ACutThatChangesNothingStillRebuilds) {
    RegionGenerator* region = StartedRegion({.collider = true});
    region->Cut(Vector3{0.0f, 0.0f, 0.0f}, 2.0f);
    const std::vector<float> before(region->map.values().begin(), region->map.values().end());
    const std::vector<int> firstBuild(region->meshGenerator.triangles().begin(),
                                      region->meshGenerator.triangles().end());

    region->map(2, 2) = 0.0f;  // a change the builder has not seen yet
    region->Cut(Vector3{0.0f, 0.0f, 0.0f}, 2.0f);
    std::vector<float> after(region->map.values().begin(), region->map.values().end());
    after[2 * 9 + 2] = before[2 * 9 + 2];
    EXPECT_EQ(after, before) << "the same cut again changes no value";

    MeshGenerator fresh;
    fresh.GenerateMesh(region->map.values(), 9, 9, 1.0f);
    const auto triangles = region->meshGenerator.triangles();
    EXPECT_EQ(std::vector<int>(triangles.begin(), triangles.end()),
              std::vector<int>(fresh.triangles().begin(), fresh.triangles().end()))
        << "but the sand was built again from the map as it stands";
    EXPECT_NE(std::vector<int>(triangles.begin(), triangles.end()), firstBuild);
    EXPECT_EQ(region->wallCollider->pathCount(), fresh.pathCount());
}

TEST_F(RegionCutTest, NodesStandWhereTheBuilderPutsItsVerticesAroundTheRegion) {
    RegionGenerator* region =
        StartedRegion({.at = {10.0f, -3.0f}, .width = 5, .height = 3, .scale = 0.5f});
    EXPECT_EQ(region->offset, Vector3(1.0f, 0.5f, -0.5f));
    const struct { int x, y; } nodes[] = {{1, 1}, {2, 1}, {3, 1}};
    for (const auto& n : nodes) {
        SCOPED_TRACE(::testing::Message() << "node " << n.x << ", " << n.y);
        RegionGenerator* fresh =
            StartedRegion({.at = {10.0f, -3.0f}, .width = 5, .height = 3, .scale = 0.5f});
        const Vector2 world{10.0f - 1.0f + 0.5f * n.x, -3.0f - 0.5f + 0.5f * n.y};
        fresh->Cut(Vector3(world), 0.1f);
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 3; ++y) {
                const bool inside = x > 0 && x < 4 && y == 1;
                const float expected = x == n.x && y == n.y ? 0.0f : (inside ? 1.0f : 0.0f);
                EXPECT_EQ(Value(*fresh, x, y), expected) << x << ", " << y;
            }
        }
    }
    // The surface vertices lie on the same grid: the sand spans nodes 1..3 of the row.
    const auto vertices = region->meshGenerator.vertices();
    float minX = kInf;
    for (const Vector3 v : vertices) {
        minX = std::min(minX, v.x);
    }
    EXPECT_FLOAT_EQ(minX + 10.0f, 10.0f - 1.0f + 0.5f * 0.7f);  // the crossing 0.3 short of node 1
}

// Only the circle's bounding box is visited; the result must be that of testing every node,
// on regions of awkward spacing and position, for cuts partly or wholly outside the region and
// for radii and points no caller should pass.
TEST_F(RegionCutTest, TheRoundCutMatchesTestingEveryNode) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float radii[] = {0.05f, 0.3f, 1.0f, 2.5f, 40.0f, 0.0f, -1.0f, kInf, kNaN};
    for (const float scale : {0.1f, 0.37f, 1.0f}) {
        const Vector2 centre{3.3f, -11.7f};
        RegionMap optimised(23, 17, scale);
        optimised.Fill();
        RegionMap reference = optimised;
        for (int i = 0; i < 200; ++i) {
            const float radius = radii[i % std::size(radii)];
            Vector2 point{centre.x + unit(random) * 23 * scale,
                          centre.y + unit(random) * 17 * scale};
            if (i % 37 == 0) {
                point.x = i % 2 ? kInf : -kInf;
            }
            if (i % 41 == 0) {
                point.y = kNaN;
            }
            optimised.CutRound(centre, point, radius);
            ReferenceRoundCut(reference, centre, point, radius);
            ASSERT_EQ(std::vector<float>(optimised.values().begin(), optimised.values().end()),
                      std::vector<float>(reference.values().begin(), reference.values().end()))
                << "scale " << scale << ", cut " << i << " radius " << radius;
        }
    }
}

TEST_F(RegionCutTest, TheOuterRingStaysEmptySoOutlinesStayClosed) {
    RegionGenerator* region = StartedRegion({.width = 12, .height = 7, .scale = 0.5f});
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 7; ++y) {
            const bool ring = x == 0 || y == 0 || x == 11 || y == 6;
            EXPECT_EQ(Value(*region, x, y), ring ? 0.0f : 1.0f) << x << ", " << y;
        }
    }
    EXPECT_EQ(region->meshGenerator.outlineCount(), 1);

    // Carved all over with small cuts that leave islands of sand, some touching the ring.
    for (float x = -3.0f; x <= 3.0f; x += 0.9f) {
        for (float y = -2.0f; y <= 2.0f; y += 0.9f) {
            region->Cut(Vector3{x, y, 0.0f}, 0.45f);
        }
    }
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(Value(*region, x, 0), 0.0f);
        EXPECT_EQ(Value(*region, x, 6), 0.0f);
    }
    for (int y = 0; y < 7; ++y) {
        EXPECT_EQ(Value(*region, 0, y), 0.0f);
        EXPECT_EQ(Value(*region, 11, y), 0.0f);
    }
    EXPECT_GT(region->meshGenerator.outlineCount(), 1);
    EXPECT_TRUE(OutlinesClosed(region->meshGenerator));
}

// A 9 x 9 region of spacing 1: nodes at whole coordinates from -4 to 4.
TEST_F(RegionCutTest, TheQuadrilateralCutClearsItsInsideAndBorderInEitherWinding) {
    const Vector2 a{-1.0f, 1.0f};  // left top
    const Vector2 b{1.0f, 1.0f};   // right top
    const Vector2 c{1.0f, -1.0f};  // right bottom
    const Vector2 d{-1.0f, -1.0f};
    const struct {
        const char* name;
        Vector2 p0, p1, p2, p3;
    } windings[] = {
        {"clockwise", a, b, c, d},
        {"counter-clockwise", d, c, b, a},
        {"starting elsewhere", c, d, a, b},
    };
    for (const auto& w : windings) {
        SCOPED_TRACE(w.name);
        RegionGenerator* region = StartedRegion({});
        region->Cut(w.p0, w.p1, w.p2, w.p3);
        for (int x = 1; x < 8; ++x) {
            for (int y = 1; y < 8; ++y) {
                const bool inside = x >= 3 && x <= 5 && y >= 3 && y <= 5;
                EXPECT_EQ(Value(*region, x, y), inside ? 0.0f : 1.0f) << x << ", " << y;
            }
        }
    }
}

// Without area every cross product is 0 along the quadrilateral's line (all over the plane
// when the corners coincide), which the sign test would count as inside.
TEST_F(RegionCutTest, AQuadrilateralWithoutAreaClearsOnlyTheNodesOnItsCorners) {
    const struct {
        const char* name;
        Vector2 a, b, c, d;
        std::vector<std::pair<int, int>> cleared;  // nodes of the 9 x 9 region
    } cases[] = {
        {"four corners on one node", {1, 1}, {1, 1}, {1, 1}, {1, 1}, {{5, 5}}},
        {"four corners between nodes", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}},
        {"corners on one line", {-2, 0}, {-1, 0}, {1, 0}, {2, 0}, {{2, 4}, {3, 4}, {5, 4}, {6, 4}}},
        {"a line folded back", {-2, 1}, {2, 1}, {2, 1}, {-2, 1}, {{2, 5}, {6, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RegionGenerator* region = StartedRegion({});
        region->Cut(c.a, c.b, c.c, c.d);
        for (int x = 1; x < 8; ++x) {
            for (int y = 1; y < 8; ++y) {
                const bool cleared = std::find(c.cleared.begin(), c.cleared.end(),
                                               std::pair{x, y}) != c.cleared.end();
                EXPECT_EQ(Value(*region, x, y), cleared ? 0.0f : 1.0f) << x << ", " << y;
            }
        }
    }
}

TEST_F(RegionCutTest, APointOnTheLineThroughTwoCornersButPastThemIsOutside) {
    const Vector2 a{-1.0f, 1.0f};
    const Vector2 b{1.0f, 1.0f};
    const Vector2 c{1.0f, -1.0f};
    const Vector2 d{-1.0f, -1.0f};
    const struct {
        Vector2 p;
        bool inside;
    } cases[] = {
        {{0.0f, 1.0f}, true},    // on the top edge
        {{1.0f, 1.0f}, true},    // a corner
        {{2.0f, 1.0f}, false},   // on the top edge's line, to the right
        {{-3.0f, 1.0f}, false},  // and to the left
        {{1.0f, 3.0f}, false},   // on the right edge's line, above
        {{0.0f, 0.0f}, true},   {{0.0f, 1.0001f}, false},
    };
    for (const auto& e : cases) {
        EXPECT_EQ(RegionMap::QuadrilateralContains(a, b, c, d, e.p), e.inside)
            << e.p.x << ", " << e.p.y;
        EXPECT_EQ(RegionMap::QuadrilateralContains(d, c, b, a, e.p), e.inside)
            << "reversed " << e.p.x << ", " << e.p.y;
    }
    // And in the region: the nodes at (2, 1) and (1, 3) keep their sand.
    RegionGenerator* region = StartedRegion({});
    region->Cut(a, b, c, d);
    EXPECT_EQ(Value(*region, 6, 5), 1.0f);
    EXPECT_EQ(Value(*region, 5, 7), 1.0f);
    EXPECT_EQ(Value(*region, 5, 5), 0.0f);
}

TEST_F(RegionCutTest, TheQuadrilateralCutLogsEveryNodeOnlyWhileTheLogIsOn) {
    RegionGenerator* region = StartedRegion({.width = 4, .height = 3});
    const Vector2 a{-0.5f, 0.5f}, b{0.5f, 0.5f}, c{0.5f, -0.5f}, d{-0.5f, -0.5f};
    {
        const engine::LogCapture log;
        region->Cut(a, b, c, d);
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 13u) << "one line per node, then the cut";
        int inside = 0;
        for (std::size_t i = 0; i < 12; ++i) {
            inside += lines[i].text == "P点在四边形区域内部";
            EXPECT_TRUE(lines[i].text == "P点在四边形区域内部" ||
                        lines[i].text == "P点在四边形区域外部");
        }
        EXPECT_EQ(inside, 2) << "nodes (1, 1) and (2, 1)";
        EXPECT_EQ(lines.back().text, "切掉长方形");
    }
    engine::Debug::SetEnabled(false);
    const engine::LogCapture silent;
    region->Cut(a, b, c, d);
    engine::Debug::SetEnabled(true);
    EXPECT_EQ(silent.count(), 0u);
    EXPECT_EQ(Value(*region, 1, 1), 0.0f);
}

TEST_F(RegionCutTest, ACutBeforeTheMapIsBuiltDoesNoHarm) {
    RegionGenerator* region = Region({});  // not started yet
    region->Cut(Vector3{}, 1.0f);
    region->Cut(Vector2{-1, 1}, Vector2{1, 1}, Vector2{1, -1}, Vector2{-1, -1});
    EXPECT_TRUE(region->map.empty());
    Frames(1);
    EXPECT_EQ(Value(*region, 4, 4), 1.0f) << "the map starts full all the same";
    EXPECT_EQ(region->meshGenerator.outlineCount(), 1);
}

}  // namespace

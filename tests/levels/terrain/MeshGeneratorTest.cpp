/*
 * Checks the geometry built from small grids of node values: surface triangles, outlines around
 * solid areas, collider paths and walls. A helper turns a grid into a finished generator, and the
 * expected positions come from a separate copy of the centring formula, so they do not depend on
 * the generator's output. Signed areas and cross products tell the winding, counter-clockwise for
 * outlines and clockwise for surface triangles. The last two tests keep one generator over several
 * calls instead, to check that a refused build leaves the earlier result alone and that later
 * builds fill the same mesh objects.
 */
#include "levels/terrain/MeshGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TerrainTestGrid.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Uses a new generator for each grid, so a result cannot depend on an earlier build. The generator
// is returned by value, and the caller must keep it alive while it reads the spans taken from it.
MeshGenerator Build(const TerrainTestGrid& grid, float squareSize = 1.0f,
                    float wallHeight = MeshGenerator::defaultWallHeight) {
    MeshGenerator generator(wallHeight);
    generator.GenerateMesh(grid.map(), grid.width(), grid.height(), squareSize);
    return generator;
}

// Where the builder puts node i of `count` nodes: the grid is centred on the origin.
float NodeCoordinate(int count, int i, float squareSize) {
    // The last half square makes the nodes symmetric about 0: four nodes of spacing 1 lie at -1.5,
    // -0.5, 0.5 and 1.5. Some tests compare these coordinates exactly, so regrouping the terms
    // could fail them through rounding alone.
    return -count * squareSize / 2 + i * squareSize + squareSize / 2;
}

Vector3 NodePosition(const TerrainTestGrid& grid, int x, int y, float squareSize = 1.0f) {
    return {NodeCoordinate(grid.width(), x, squareSize),
            NodeCoordinate(grid.height(), y, squareSize), 0.0f};
}

// Positive for a counter-clockwise loop in x-y (x right, y up).
double SignedArea(std::span<const Vector2> loop) {
    // Shoelace formula, summed in double so that the products of float coordinates are not rounded
    // before they cancel. The unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, an
    // area of 1.
    double twiceArea = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Vector2 a = loop[i];
        // Wraps to the first point for the closing edge, so the loop must be given without a
        // repeated start. An empty loop never gets here and has area 0.
        const Vector2 b = loop[(i + 1) % loop.size()];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twiceArea / 2.0;
}

// Twice the signed area of a triangle in x-y, negative when it is clockwise with x right and y up:
// (0,0), (0,1), (1,0) gives 0 * 0 - 1 * 1 = -1. The argument t is the position of the first corner
// in the index list, so callers step it by 3.
float TriangleCrossZ(std::span<const Vector3> vertices, std::span<const int> triangles,
                     std::size_t t) {
    const Vector3 a = vertices[triangles[t]];
    const Vector3 ab = vertices[triangles[t + 1]] - a;
    const Vector3 ac = vertices[triangles[t + 2]] - a;
    return ab.x * ac.y - ab.y * ac.x;
}

// Carved regions in which no node sits exactly on the iso level, so no two points coincide.
std::vector<TerrainTestGrid> CarvedRegionsOffTheIsoLevel() {
    std::vector<TerrainTestGrid> grids;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // The sizes run from 27 x 37 for seed 1 to 62 x 22 for seed 6, so both tall and wide
        // regions occur.
        TerrainTestGrid grid = TerrainTestGrid::CarvedRegion(20 + 7 * seed, 40 - 3 * seed, seed);
        for (int x = 0; x < grid.width(); ++x) {
            for (int y = 0; y < grid.height(); ++y) {
                if (grid.at(x, y) == MeshGenerator::isoLevel) {
                    // Still solid, but the crossing towards an empty node now lies 0.01 / 0.71,
                    // about 0.014 of a square, away from the node instead of on top of it.
                    grid.at(x, y) = 0.71f;
                }
            }
        }
        grids.push_back(std::move(grid));
    }
    return grids;
}

void ExpectNoGeometry(const MeshGenerator& generator) {
    EXPECT_TRUE(generator.vertices().empty());
    EXPECT_TRUE(generator.triangles().empty());
    EXPECT_TRUE(generator.wallVertices().empty());
    EXPECT_TRUE(generator.wallTriangles().empty());
    EXPECT_EQ(generator.outlineCount(), 0);
    EXPECT_EQ(generator.pathCount(), 0);
}

}  // namespace

TEST(MeshGeneratorTest, FullRegionIsOneRectangularOutlineInsideAClosedWall) {
    const TerrainTestGrid grid = TerrainTestGrid::Region(7, 5);
    const MeshGenerator generator = Build(grid);

    ASSERT_EQ(generator.outlineCount(), 1);
    ASSERT_EQ(generator.pathCount(), 1);
    // Solid nodes x = 1..5, y = 1..3; each border point lies 0.3 outside them, and the four
    // corner squares cut a 0.3 x 0.3 triangle off the rectangle.
    const float left = NodePosition(grid, 1, 1).x - 0.3f;
    const float right = NodePosition(grid, 5, 3).x + 0.3f;
    const float bottom = NodePosition(grid, 1, 1).y - 0.3f;
    const float top = NodePosition(grid, 5, 3).y + 0.3f;
    const std::span<const Vector2> path = generator.path(0);
    for (const Vector2 p : path) {
        // Each point has to lie on one of the four border lines. This alone would also accept a
        // path that covers only part of the border, which is why the enclosed area is checked as
        // well.
        const bool onBorder = std::abs(p.x - left) < 1e-5f || std::abs(p.x - right) < 1e-5f ||
                              std::abs(p.y - bottom) < 1e-5f || std::abs(p.y - top) < 1e-5f;
        EXPECT_TRUE(onBorder) << p.x << ", " << p.y;
    }
    // The solid nodes span 4 x 2, and 0.3 on each side makes 4.6 x 2.6 = 11.96. Each corner takes
    // off 0.3 * 0.3 / 2 = 0.045, which leaves 11.78.
    EXPECT_NEAR(SignedArea(path), 4.6 * 2.6 - 4 * 0.045, 1e-4);

    // Each wall quad starts where the one before it ended, and the last ends at the first.
    const std::span<const Vector3> walls = generator.wallVertices();
    const std::size_t edges = path.size();
    ASSERT_EQ(walls.size(), 4 * edges);
    for (std::size_t j = 0; j < edges; ++j) {
        // Of the four vertices of quad j, 4j is the start of its edge and 4j + 1 the end; the
        // remainder leads the last quad back to quad 0.
        EXPECT_EQ(walls[4 * j + 1], walls[4 * ((j + 1) % edges)]) << "edge " << j;
    }
}

TEST(MeshGeneratorTest, EverySeparateBorderGetsItsOwnCounterClockwiseOutlineAndPath) {
    TerrainTestGrid cutInTwo = TerrainTestGrid::Region(14, 9);
    // The cuts are centred between columns 6 and 7, the middle of the 14, and run past both ends
    // of the 9 rows. With a step of 0.25 and a radius of 2 they overlap into one channel that
    // leaves no bridge of sand.
    for (float y = -1.0f; y < 10.0f; y += 0.25f) {
        cutInTwo.CutRound(6.5f, y, 2.0f);
    }
    // The inner border of a hole counts as an outline too, so a ring has 2 and a ring around an
    // island 3. A diagonal pair has only 1: the square between the two solid nodes joins them into
    // one shape, whichever way the diagonal runs.
    const struct {
        std::string name;
        TerrainTestGrid grid;
        int outlines;
    } cases[] = {
        {"full region", TerrainTestGrid::Region(6, 6), 1},
        {"two islands",
         TerrainTestGrid::FromRows(
             {".........", ".###..##.", ".###..##.", ".###.....", "........."}),
         2},
        {"hole", TerrainTestGrid::FromRows({".......", ".#####.", ".##.##.", ".#####.", "......."}),
         2},
        {"island inside a hole",
         TerrainTestGrid::FromRows({"...........", ".#########.", ".#.......#.", ".#..###..#.",
                                    ".#..###..#.", ".#.......#.", ".#########.", "..........."}),
         3},
        {"region cut in two by a channel", cutInTwo, 2},
        {"diagonal pair, falling", TerrainTestGrid::FromRows({"....", ".#..", "..#.", "...."}), 1},
        {"diagonal pair, rising", TerrainTestGrid::FromRows({"....", "..#.", ".#..", "...."}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshGenerator generator = Build(c.grid);
        ASSERT_EQ(generator.outlineCount(), c.outlines);
        ASSERT_EQ(generator.pathCount(), c.outlines);
        for (int i = 0; i < generator.outlineCount(); ++i) {
            const std::span<const int> outline = generator.outline(i);
            const std::span<const Vector2> path = generator.path(i);
            // Closed by repeating its start; the path leaves the repeat out.
            ASSERT_GE(outline.size(), 4u);
            EXPECT_EQ(outline.front(), outline.back());
            ASSERT_EQ(path.size(), outline.size() - 1);
            for (std::size_t j = 0; j < path.size(); ++j) {
                // The path must keep the order of the outline, since point j is compared with the
                // vertex that outline index j names.
                EXPECT_EQ(path[j], generator.vertices()[outline[j]].xy());
            }
            // This holds for the borders of holes as well, so the winding cannot be used to tell a
            // hole from an outer border.
            EXPECT_GT(SignedArea(path), 0.0) << "outline " << i;
        }
    }
}

TEST(MeshGeneratorTest, GridsWithoutSolidSquaresGiveNothing) {
    // The largest float below the iso level, so a grid filled with it is as near to solid as an
    // empty one can be.
    const float justBelow = std::nextafter(MeshGenerator::isoLevel, 0.0f);
    const struct {
        std::string name;
        TerrainTestGrid grid;
    } cases[] = {
        {"all empty", TerrainTestGrid(5, 4, 0.0f)},
        {"just below the iso level", TerrainTestGrid(5, 4, justBelow)},
        {"no nodes", TerrainTestGrid(0, 0)},
        {"no rows", TerrainTestGrid(3, 0)},
        {"no columns", TerrainTestGrid(0, 3)},
        {"a single full column", TerrainTestGrid(1, 6, 1.0f)},
        {"a single full row", TerrainTestGrid(6, 1, 1.0f)},
    };
    // The single row and column are solid throughout, yet give nothing: a square needs two nodes
    // in each direction.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshGenerator generator = Build(c.grid);
        ExpectNoGeometry(generator);
        // With no vertices to measure, the bounds must be the zero vector and not a leftover or
        // unset range.
        EXPECT_EQ(generator.surfaceMesh().boundsMin(), Vector3{});
        EXPECT_EQ(generator.surfaceMesh().boundsMax(), Vector3{});
    }
}

TEST(MeshGeneratorTest, NodeIsSolidFromTheIsoLevelUp) {
    const struct {
        float value;
        bool solid;
    } cases[] = {
        {0.7f, true},
        {std::nextafter(0.7f, 0.0f), false},
        {std::nextafter(0.7f, 1.0f), true},
        {1.0f, true},
        {0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre value " << c.value);
        TerrainTestGrid grid(3, 3);
        grid.at(1, 1) = c.value;
        const MeshGenerator generator = Build(grid);
        // The centre node is a corner of all four squares of the 3 x 3 grid, and each square with
        // one solid corner gives one triangle, hence 12 indices. At exactly 0.7 these triangles
        // have no area but are still emitted, so the test counts indices and does not measure
        // area.
        EXPECT_EQ(generator.triangles().size(), c.solid ? 4u * 3u : 0u);
        EXPECT_EQ(generator.outlineCount(), c.solid ? 1 : 0);
    }
}

// A node of exactly 0.7 is solid and the iso line passes through it: the crossings on its
// edges to empty neighbours sit on the node itself. They stay separate vertices, so the
// outline and the collider path hold two coincident points there (to within rounding: a
// crossing reached from the empty neighbour is computed from that node's position).
TEST(MeshGeneratorTest, NodeOnTheIsoLevelPutsTwoCoincidentPointsOnThePath) {
    // Each node marked 7 is a corner of the block with two empty neighbours, one beside it and one
    // above or below, which gives it two crossings. The rows read the same from either end, so the
    // nodes are at x = 3, y = 1 and 2 whichever end is row 0.
    const TerrainTestGrid grid =
        TerrainTestGrid::FromRows({"......", ".##7..", ".##7..", "......"});
    for (const float squareSize : {1.0f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "square size " << squareSize);
        const MeshGenerator generator = Build(grid, squareSize);
        ASSERT_EQ(generator.pathCount(), 1);
        const std::span<const Vector2> path = generator.path(0);
        for (const int y : {1, 2}) {
            const Vector2 node = NodePosition(grid, 3, y, squareSize).xy();
            std::vector<std::size_t> at;
            for (std::size_t j = 0; j < path.size(); ++j) {
                // The tolerance shrinks with the squares, so at size 0.1 it remains far smaller
                // than the distance to any other node.
                if (Vector2::Distance(path[j], node) < 1e-5f * squareSize) {
                    at.push_back(j);
                }
            }
            ASSERT_EQ(at.size(), 2u) << "node y = " << y;
            // The second test covers a pair split by the ends of the list: with positions 0 and
            // size - 1, the later point is followed by the earlier one.
            EXPECT_TRUE((at[0] + 1) % path.size() == at[1] || (at[1] + 1) % path.size() == at[0])
                << "the two points follow each other";
        }
    }
}

TEST(MeshGeneratorTest, EdgeCrossingIsLinearInTheNodeValues) {
    // The fraction is (0.7 - from) / (to - from); from 1 to 0.5 that is -0.3 / -0.5 = 0.6. Exactly
    // one end of each pair is solid, and the solid end comes first in some cases and second in
    // others, so both directions of interpolation are tested.
    const struct {
        float from;
        float to;
        float fraction;  // of the square size, measured from the `from` node
    } cases[] = {
        {1.0f, 0.0f, 0.3f}, {1.0f, 0.5f, 0.6f}, {0.0f, 1.0f, 0.7f},
        {0.5f, 1.0f, 0.4f}, {0.8f, 0.3f, 0.2f},
    };
    for (const float squareSize : {1.0f, 2.0f, 0.1f}) {
        for (const bool vertical : {false, true}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << ", square size "
                                                << squareSize << (vertical ? ", upwards" : ""));
                // One square is enough: the two nodes not set below stay empty, and any further
                // crossings lie on other edges.
                TerrainTestGrid grid(2, 2);
                grid.at(0, 0) = c.from;
                (vertical ? grid.at(0, 1) : grid.at(1, 0)) = c.to;
                const MeshGenerator generator = Build(grid, squareSize);

                const Vector3 start = NodePosition(grid, 0, 0, squareSize);
                const Vector3 end =
                    NodePosition(grid, vertical ? 0 : 1, vertical ? 1 : 0, squareSize);
                std::vector<Vector3> onEdge;
                for (const Vector3 v : generator.vertices()) {
                    // Picks the vertices on the tested edge. The coordinate across it is compared
                    // exactly, and the strict bounds along it leave out the end nodes, one of
                    // which is a vertex itself because it is solid.
                    const bool between = vertical ? v.x == start.x && v.y > start.y && v.y < end.y
                                                  : v.y == start.y && v.x > start.x && v.x < end.x;
                    if (between) {
                        onEdge.push_back(v);
                    }
                }
                ASSERT_EQ(onEdge.size(), 1u);
                const float along = vertical ? onEdge[0].y - start.y : onEdge[0].x - start.x;
                EXPECT_NEAR(along, c.fraction * squareSize, 1e-6f * squareSize);
            }
        }
    }
}

TEST(MeshGeneratorTest, EachNodeIsOneVertexHoweverManySquaresShareIt) {
    const TerrainTestGrid full(5, 4, 1.0f);
    const MeshGenerator generator = Build(full);
    std::set<std::pair<float, float>> nodes;
    for (int x = 0; x < full.width(); ++x) {
        for (int y = 0; y < full.height(); ++y) {
            nodes.insert({NodePosition(full, x, y).x, NodePosition(full, x, y).y});
        }
    }
    std::set<std::pair<float, float>> vertices;
    for (const Vector3 v : generator.vertices()) {
        vertices.insert({v.x, v.y});
    }
    // Twelve squares with four corners each share 20 nodes. The count has to be checked apart from
    // the positions, because the set below would silently merge duplicated vertices.
    EXPECT_EQ(generator.vertices().size(), nodes.size());
    EXPECT_EQ(vertices, nodes);
}

TEST(MeshGeneratorTest, CarvedSurfaceHasDistinctUsedVerticesAndClockwiseTriangles) {
    for (const TerrainTestGrid& grid : CarvedRegionsOffTheIsoLevel()) {
        SCOPED_TRACE(testing::Message() << grid.width() << " x " << grid.height());
        const MeshGenerator generator = Build(grid, 0.25f);
        const std::span<const Vector3> vertices = generator.vertices();
        const std::span<const int> triangles = generator.triangles();

        std::set<std::pair<float, float>> positions;
        for (const Vector3 v : vertices) {
            positions.insert({v.x, v.y});
            EXPECT_EQ(v.z, 0.0f);
        }
        // The set merges equal positions, so a smaller size means a shared point was made twice.
        // This only works on grids without nodes on the iso level, where separate crossings may
        // coincide by design.
        EXPECT_EQ(positions.size(), vertices.size()) << "a point became two vertices";

        std::vector<bool> used(vertices.size(), false);
        for (std::size_t t = 0; t < triangles.size(); t += 3) {
            // The strict comparison rejects triangles without area as well as those facing the
            // wrong way.
            EXPECT_LT(TriangleCrossZ(vertices, triangles, t), 0.0f) << "triangle " << t / 3;
            used[triangles[t]] = used[triangles[t + 1]] = used[triangles[t + 2]] = true;
        }
        // A vertex that no triangle uses would pass the checks on position and winding, so it is
        // looked for separately.
        EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](bool u) { return u; }));

        // Clockwise triangles face the camera, which looks along +z.
        for (const Vector3 n : generator.surfaceMesh().normals()) {
            EXPECT_EQ(n, Vector3(0.0f, 0.0f, -1.0f));
        }
        for (int i = 0; i < generator.pathCount(); ++i) {
            EXPECT_GT(SignedArea(generator.path(i)), 0.0) << "outline " << i;
        }
    }
}

// Four wall vertices per outline edge (the edge, then the edge pushed back by the wall
// height) and two triangles over them; the collider path is the outline without its repeat.
TEST(MeshGeneratorTest, WallsAreOneQuadPerOutlineEdge) {
    const TerrainTestGrid grid = TerrainTestGrid::CarvedRegion(30, 24, 7);
    for (const float wallHeight : {MeshGenerator::defaultWallHeight, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "wall height " << wallHeight);
        const MeshGenerator generator = Build(grid, 0.5f, wallHeight);
        // With a single outline the test could not show that the quads of the next outline follow
        // directly after those of the one before.
        ASSERT_GT(generator.outlineCount(), 1);
        const std::span<const Vector3> surface = generator.vertices();
        const std::span<const Vector3> walls = generator.wallVertices();
        const std::span<const int> wallTriangles = generator.wallTriangles();
        const Vector3 depth(0.0f, 0.0f, wallHeight);

        // Runs on across the outlines and is not reset, because the walls of all outlines share
        // one vertex list and one index list.
        std::size_t quad = 0;
        for (int i = 0; i < generator.outlineCount(); ++i) {
            const std::span<const int> outline = generator.outline(i);
            // The outline repeats its first index at the end, so taking neighbouring pairs already
            // includes the closing edge and needs no wrap.
            for (std::size_t j = 0; j + 1 < outline.size(); ++j, ++quad) {
                const Vector3 from = surface[outline[j]];
                const Vector3 to = surface[outline[j + 1]];
                // Stops the test before the four reads below could go past the end of a list that
                // is too short.
                ASSERT_LT(4 * quad + 3, walls.size());
                EXPECT_EQ(walls[4 * quad], from);
                EXPECT_EQ(walls[4 * quad + 1], to);
                EXPECT_EQ(walls[4 * quad + 2], from + depth);
                EXPECT_EQ(walls[4 * quad + 3], to + depth);
                const int s = static_cast<int>(4 * quad);
                // Two triangles that share the diagonal from s to s + 3; for quad 1, with s = 4,
                // the indices are 4, 6, 7, 7, 5, 4.
                const std::vector<int> expected = {s, s + 2, s + 3, s + 3, s + 1, s};
                EXPECT_EQ(std::vector(wallTriangles.begin() + 6 * quad,
                                      wallTriangles.begin() + 6 * quad + 6),
                          expected);
            }
        }
        // The loop looks only at the quads it expects, so the totals are needed to notice extra
        // ones.
        EXPECT_EQ(walls.size(), 4 * quad);
        EXPECT_EQ(wallTriangles.size(), 6 * quad);
    }
}

TEST(MeshGeneratorTest, NonFiniteNodeValuesNeverReachTheGeometry) {
    // Three of the bad values lie inside the sand and the one at (4, 1) in its outermost row,
    // beside the empty ring. In a plain linear crossing, an infinite node next to an empty one
    // gives infinity over infinity, which is not a number.
    TerrainTestGrid grid = TerrainTestGrid::Region(7, 7);
    grid.at(2, 2) = std::numeric_limits<float>::quiet_NaN();
    grid.at(4, 4) = std::numeric_limits<float>::infinity();
    grid.at(2, 4) = -std::numeric_limits<float>::infinity();
    grid.at(4, 1) = std::numeric_limits<float>::quiet_NaN();
    const MeshGenerator generator = Build(grid);
    // The checks below hold for an empty list too, so without this a build that produced nothing
    // would pass.
    ASSERT_FALSE(generator.vertices().empty());
    auto finite = [](Vector3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    EXPECT_TRUE(std::all_of(generator.vertices().begin(), generator.vertices().end(), finite));
    EXPECT_TRUE(
        std::all_of(generator.wallVertices().begin(), generator.wallVertices().end(), finite));
}

TEST(MeshGeneratorTest, RefusesBadInputAndKeepsThePreviousBuild) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // A 4 x 4 grid needs exactly 16 values, so 15 and 17 miss on either side. The 65536 x 65536
    // grid has 2^32 nodes, which wraps to 0 in 32 bits and would then seem to match its empty map.
    const struct {
        std::string name;
        int width;
        int height;
        std::size_t mapLength;
        float squareSize;
    } cases[] = {
        {"map too short", 4, 4, 15, 1.0f},
        {"map too long", 4, 4, 17, 1.0f},
        {"negative width", -2, 4, 0, 1.0f},
        {"negative height", 4, -2, 0, 1.0f},
        {"more nodes than indices can number", 1 << 16, 1 << 16, 0, 1.0f},
        {"zero square size", 4, 4, 16, 0.0f},
        {"negative square size", 4, 4, 16, -1.0f},
        {"square size not a number", 4, 4, 16, nan},
        {"infinite square size", 4, 4, 16, infinity},
    };
    const TerrainTestGrid region = TerrainTestGrid::Region(5, 5);
    MeshGenerator generator;
    generator.GenerateMesh(region.map(), region.width(), region.height(), 1.0f);
    // A copy, so that a call which changed the generator's own list could not change the expected
    // values along with it.
    const std::vector<Vector3> before(generator.vertices().begin(), generator.vertices().end());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> map(c.mapLength, 1.0f);
        EXPECT_THROW(generator.GenerateMesh(map, c.width, c.height, c.squareSize),
                     std::invalid_argument);
        // The same generator goes through all the cases, so this is checked after each refusal:
        // the arguments must be rejected before anything of the earlier build is overwritten.
        EXPECT_EQ(std::vector(generator.vertices().begin(), generator.vertices().end()), before);
        EXPECT_EQ(generator.outlineCount(), 1);
    }
    // There is one outline, so 1 is the first index past the end, and -1 is just before the start.
    EXPECT_THROW(generator.outline(1), std::out_of_range);
    EXPECT_THROW(generator.path(-1), std::out_of_range);
}

// A mesh holder keeps drawing the mesh it was given, so every build must update the same
// mesh objects, whether the generator made them or was handed them.
TEST(MeshGeneratorTest, FillsTheSameMeshesInPlaceOnEveryBuild) {
    const auto surface = std::make_shared<engine::Mesh>();
    const auto walls = std::make_shared<engine::Mesh>();
    MeshGenerator generator;
    generator.SetTargetMeshes(surface, walls);
    // The larger grid comes first, so vertices or indices left over from it would show up after
    // the smaller build.
    for (const TerrainTestGrid& grid :
         {TerrainTestGrid::CarvedRegion(20, 16, 3), TerrainTestGrid::Region(5, 4)}) {
        generator.GenerateMesh(grid.map(), grid.width(), grid.height(), 0.5f);
        // Compares the pointers, not the contents: a build that swapped in new meshes with the
        // right data would fail here.
        ASSERT_EQ(generator.sharedSurfaceMesh(), surface);
        ASSERT_EQ(generator.sharedWallMesh(), walls);
        EXPECT_TRUE(std::ranges::equal(surface->vertices(), generator.vertices()));
        EXPECT_TRUE(std::ranges::equal(surface->triangles(), generator.triangles()));
        EXPECT_EQ(surface->normals().size(), generator.vertices().size());
        EXPECT_TRUE(std::ranges::equal(walls->vertices(), generator.wallVertices()));
        EXPECT_TRUE(std::ranges::equal(walls->triangles(), generator.wallTriangles()));
    }
    EXPECT_THROW(generator.SetTargetMeshes(nullptr, walls), std::invalid_argument);
    // One mesh cannot serve as both targets, since surface and walls each fill theirs with their
    // own vertices and triangles.
    EXPECT_THROW(generator.SetTargetMeshes(surface, surface), std::invalid_argument);
}

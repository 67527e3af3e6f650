/*
 * Checks that a mesh keeps its triangles, normals and bounds consistent with its vertex list,
 * through good and refused changes. Vertices go in first because triangles are checked against
 * them, and normals and bounds appear only after a Recalculate call. The expected values are
 * worked out by hand from small shapes, so the winding convention and the empty cases are pinned
 * exactly.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Mesh;
using engine::Vector3;

namespace {

// Vertices must be set before triangles: indices are checked on entry, so the reverse order would
// throw.
Mesh MeshOf(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    Mesh mesh;
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
    return mesh;
}

}  // namespace

TEST(MeshTest, RefusesTrianglesThatNameMissingVertices) {
    const std::vector<Vector3> three = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const struct {
        std::string name;
        std::vector<int> triangles;
    } cases[] = {
        {"index past the end", {0, 1, 3}},
        {"negative index", {0, -1, 2}},
        {"incomplete triangle", {0, 1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        mesh.SetVertices(three);
        EXPECT_THROW(mesh.SetTriangles(c.triangles), std::invalid_argument);
        // A refused list leaves nothing behind, not even its leading valid triple, such as 0, 1, 2
        // in the last case.
        EXPECT_TRUE(mesh.triangles().empty());
    }
    Mesh mesh = MeshOf(three, {0, 1, 2});
    EXPECT_THROW(mesh.AddTriangle(0, 1, 3), std::out_of_range);
    // Two vertices would leave index 2 of the stored triangle dangling, so the shrink is refused
    // and, as the counts below show, the old data stays.
    EXPECT_THROW(mesh.SetVertices(std::vector<Vector3>(2)), std::invalid_argument);
    EXPECT_EQ(mesh.vertexCount(), 3);
    EXPECT_EQ(mesh.triangleCount(), 1);
}

TEST(MeshTest, NormalsFaceTheViewerOfClockwiseTriangles) {
    // A unit square in x-y, clockwise for a camera at -z looking along +z, next to a quad
    // standing along +z whose front faces +y, and a tiny triangle far below a size threshold.
    Mesh mesh = MeshOf({{0, 0, 0},
                        {0, 1, 0},
                        {1, 1, 0},
                        {1, 0, 0},  // flat square
                        {5, 0, 0},
                        {6, 0, 0},
                        {5, 0, 1},
                        {6, 0, 1},  // wall
                        {9, 9, 0},
                        {9, 9 + 1e-4f, 0},
                        {9 + 1e-4f, 9, 0}},  // tiny
                       {0, 1, 2, 0, 2, 3, 4, 6, 7, 7, 5, 4, 8, 9, 10});
    // For the square's first triangle the edges are (0, 1, 0) and (1, 1, 0); their cross product
    // is (0, 0, -1), towards the camera.
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 11u);
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(mesh.normals()[v], Vector3(0, 0, -1)) << v;
    }
    for (int v = 4; v < 8; ++v) {
        EXPECT_EQ(mesh.normals()[v], Vector3(0, 1, 0)) << v;
    }
    for (int v = 8; v < 11; ++v) {
        EXPECT_NEAR(mesh.normals()[v].z, -1.0f, 1e-6f) << v;
    }
    // Normals follow the vertex list: a new vertex has none until they are set again.
    mesh.AddVertex({0, 0, 0});
    ASSERT_EQ(mesh.normals().size(), 12u);
    EXPECT_EQ(mesh.normals()[11], Vector3{});
    // The triangles go first because they name indices up to 10, which a list of three vertices
    // would not cover.
    mesh.SetTriangles({});
    mesh.SetVertices(std::vector<Vector3>(3));
    EXPECT_EQ(mesh.normals().size(), 3u);
    EXPECT_THROW(mesh.SetNormals(std::vector<Vector3>(2)), std::invalid_argument);
}

// Coincident corners give a zero cross product, and vertex 3 belongs to no triangle. Both must
// yield zero rather than the NaN of dividing by a zero length.
TEST(MeshTest, DegenerateTrianglesLeaveAZeroNormal) {
    Mesh mesh = MeshOf({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {4, 4, 4}}, {0, 1, 2});
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals()[0], Vector3{});
    EXPECT_EQ(mesh.normals()[3], Vector3{});
}

TEST(MeshTest, BoundsEncloseEveryVertexAndClearResetsThem) {
    Mesh mesh = MeshOf({{-1, 2, 0}, {3, -4, 0.5f}, {0, 0, -2}}, {0, 1, 2});
    mesh.RecalculateBounds();
    // Each component is taken separately: -1, -4 and -2 come from three different vertices.
    EXPECT_EQ(mesh.boundsMin(), Vector3(-1, -4, -2));
    EXPECT_EQ(mesh.boundsMax(), Vector3(3, 2, 0.5f));
    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.triangleCount(), 0);
    EXPECT_EQ(mesh.boundsMin(), Vector3{});
    // With no vertices there is no minimum or maximum to take, so the bounds must stay zero.
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.boundsMax(), Vector3{});
}

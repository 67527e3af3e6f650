#pragma once
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

// Builds a terrain region's sand from its grid of node values (0 empty .. 1 full sand):
// a flat surface made by marching squares at the iso level, a wall mesh extruded along +z
// from the surface's outlines, and one collider path per outline for the balls to roll on.
//
// Every GenerateMesh call rebuilds everything from scratch. The region calls it after every
// cut, which during a drag means every frame, so all working lists live here and are only
// emptied between builds: once they have grown, a rebuild allocates nothing.
//
// Vertex numbering, triangle order, outline order and wall vertex order are deterministic and
// are part of the contract: the walls and collider paths are derived from them.
class MeshGenerator {
  public:
    // A node is solid when its value is at least this.
    static constexpr float isoLevel = 0.7f;
    static constexpr float defaultWallHeight = 0.5f;

    explicit MeshGenerator(float wallHeight = defaultWallHeight);
    // A copy would fill the same meshes as the original.
    MeshGenerator(const MeshGenerator&) = delete;
    MeshGenerator& operator=(const MeshGenerator&) = delete;
    MeshGenerator(MeshGenerator&&) = default;
    MeshGenerator& operator=(MeshGenerator&&) = default;

    // Rebuilds surface, walls, outlines and paths from the node values of a width x height
    // grid: map[x * height + y] is node (x, y), x along the width and y upwards. Nodes are
    // squareSize apart and the grid is centred on the origin.
    // Throws std::invalid_argument for a negative size, a map of the wrong length, or a
    // square size that is not a positive finite number; the previous build then stays.
    // Outlines close only where the sand stays clear of the grid's outermost nodes, as a
    // region's always do (their outer ring is never solid): a full square's corners are never
    // traced, so sand filling squares at the very edge leaves its outline open there.
    void GenerateMesh(std::span<const float> map, int width, int height, float squareSize);

    float wallHeight() const { return wallHeight_; }
    // Depth of the walls along +z; used from the next build on.
    void SetWallHeight(float wallHeight) { wallHeight_ = wallHeight; }

    // The meshes every build fills in place: the surface (vertices in the x-y plane, z = 0,
    // clockwise triangles, normals and bounds) and the walls (four vertices and two triangles
    // per outline edge). The generator starts with meshes of its own; a mesh holder can draw
    // them directly, or hand the generator the meshes it draws instead.
    //
    // The surface is flat and every triangle faces the camera, so every normal is (0, 0, -1):
    // what recalculating them gives for any vertex of a triangle with an area. A vertex used
    // only by zero-area triangles (around a node of exactly the iso level) gets it as well,
    // rather than the zero or flipped vector a recalculation leaves there.
    const engine::Mesh& surfaceMesh() const { return *surface_; }
    const engine::Mesh& wallMesh() const { return *walls_; }
    const std::shared_ptr<engine::Mesh>& sharedSurfaceMesh() const { return surface_; }
    const std::shared_ptr<engine::Mesh>& sharedWallMesh() const { return walls_; }
    // The meshes to fill from the next build on. Throws std::invalid_argument for a missing
    // mesh or one mesh given for both.
    void SetTargetMeshes(std::shared_ptr<engine::Mesh> surface,
                         std::shared_ptr<engine::Mesh> walls);

    // The last build's geometry, as the meshes received it.
    std::span<const engine::Vector3> vertices() const {
        return std::span(vertexStore_).first(vertexCount_);
    }
    std::span<const int> triangles() const {
        return std::span(triangleStore_).first(triangleIndexCount_);
    }
    std::span<const engine::Vector3> wallVertices() const {
        return std::span(wallVertexStore_).first(4 * wallCount_);
    }
    std::span<const int> wallTriangles() const {
        return std::span(wallTriangleStore_).first(6 * wallCount_);
    }

    // Outlines are closed lists of surface vertex indices: the last entry repeats the first.
    int outlineCount() const { return static_cast<int>(outlineStarts_.size()) - 1; }
    std::span<const int> outline(int index) const;

    // Collider path i is outline i's vertex positions in x-y, without the closing repeat.
    int pathCount() const { return outlineCount(); }
    std::span<const engine::Vector2> path(int index) const;

  private:
    enum class VertexState : unsigned char {
        Open,
        // On an outline already, or a corner of a full square (which is never on an outline:
        // every edge there is shared by two triangles).
        Checked,
    };
    // A vertex's outline edges (edges used by a single triangle), in the order the outline
    // trace considers them: by the triangles that use the vertex, oldest first, then by
    // corner. A surface vertex has at most two.
    struct OutlineLinks {
        int count;
        std::array<int, 2> vertices;
    };
    struct SurfaceCursor;
    struct SquareColumn;

    void PrepareSurfaceStorage();
    void TriangulateGrid();
    SquareColumn ColumnAt(int x);
    static void TriangulateColumn(const SquareColumn& column, SurfaceCursor& out);
    static void TriangulatePartialSquare(int configuration, const SquareColumn& column, int y,
                                         int borderSides, SurfaceCursor& out);
    template <int Configuration>
    static void TriangulateSquare(const SquareColumn& column, int y, int borderSides,
                                  SurfaceCursor& out);
    template <int Configuration, int Last>
    static void AddFanTriangle(const std::array<int, 6>& vertex, int borderSides,
                               SurfaceCursor& out);
    template <int Point>
    static int PointVertex(const SquareColumn& column, int y, SurfaceCursor& out);
    void FillSurfaceMesh();

    void CalculateMeshOutlines();
    void FollowOutline(int vertex);
    int GetConnectedOutlineVertex(int vertex) const;
    bool IsChecked(int vertex) const { return states_[vertex] == VertexState::Checked; }

    void CreateWallMesh();
    void AddWall(std::size_t edge, engine::Vector3 from, engine::Vector3 to);

    float wallHeight_;

    // Input of the build in progress.
    std::span<const float> map_;
    int width_ = 0;
    int height_ = 0;
    float squareSize_ = 1.0f;

    // The surface pass writes through plain pointers into storage sized for the worst case of
    // the grid; these only ever grow, and only the first vertexCount_ / triangleIndexCount_
    // entries belong to the current build.
    std::vector<engine::Vector3> vertexStore_;
    std::vector<VertexState> states_;
    std::vector<OutlineLinks> links_;
    std::vector<int> triangleStore_;
    int vertexCount_ = 0;
    int triangleIndexCount_ = 0;

    // y of every node row, and the surface normal repeated for every vertex.
    std::vector<float> rowY_;
    std::vector<engine::Vector3> surfaceNormals_;

    // Vertex index per node, per crossing to the right and per crossing above, -1 while the
    // point has none. Squares are walked column by column, so only the column being built and
    // its right neighbour are live: two columns each for nodes and upward crossings, one
    // for rightward crossings.
    std::vector<int> cornerSlots_;
    std::vector<int> aboveSlots_;
    std::vector<int> rightSlots_;

    std::shared_ptr<engine::Mesh> surface_;
    std::shared_ptr<engine::Mesh> walls_;

    // Outline i is outlineVertices_[outlineStarts_[i] .. outlineStarts_[i + 1]); path i has
    // one point fewer than its outline, so it starts at pathPoints_[outlineStarts_[i] - i].
    // The wall and path stores only grow; the outlines say how much of them is current.
    std::vector<int> outlineVertices_;
    std::vector<int> outlineStarts_;
    std::vector<engine::Vector2> pathPoints_;
    std::vector<engine::Vector3> wallVertexStore_;
    std::vector<engine::Vector3> wallNormalStore_;
    std::vector<int> wallTriangleStore_;
    std::size_t wallCount_ = 0;
};

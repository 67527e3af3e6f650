#pragma once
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

    // Rebuilds surface, walls, outlines and paths from the node values of a width x height
    // grid: map[x * height + y] is node (x, y), x along the width and y upwards. Nodes are
    // squareSize apart and the grid is centred on the origin.
    // Throws std::invalid_argument for a negative size, a map of the wrong length, or a
    // square size that is not a positive finite number; the previous build then stays.
    void GenerateMesh(std::span<const float> map, int width, int height, float squareSize);

    float wallHeight() const { return wallHeight_; }
    // Depth of the walls along +z; used from the next build on.
    void SetWallHeight(float wallHeight) { wallHeight_ = wallHeight; }

    // The surface: vertices in the x-y plane (z = 0), clockwise triangles, normals and bounds.
    const engine::Mesh& surfaceMesh() const { return surface_; }
    // The walls: four vertices and two triangles per outline edge.
    const engine::Mesh& wallMesh() const { return walls_; }

    std::span<const engine::Vector3> vertices() const { return surface_.vertices(); }
    std::span<const int> triangles() const { return surface_.triangles(); }
    std::span<const engine::Vector3> wallVertices() const { return walls_.vertices(); }
    std::span<const int> wallTriangles() const { return walls_.triangles(); }

    // Outlines are closed lists of surface vertex indices: the last entry repeats the first.
    int outlineCount() const { return static_cast<int>(outlineStarts_.size()) - 1; }
    std::span<const int> outline(int index) const;

    // Collider path i is outline i's vertex positions in x-y, without the closing repeat.
    int pathCount() const { return outlineCount(); }
    std::span<const engine::Vector2> path(int index) const;

  private:
    void Reset();
    void TriangulateGrid();
    void ResetColumn(int x);
    void TriangulateColumn(int x);
    void TriangulateSquare(int configuration, int x, int y);
    template <int Configuration>
    void TriangulateSquare(int x, int y);
    template <int Point>
    int PointVertex(int x, int y);
    int CornerVertex(int x, int y);
    int RightCrossingVertex(int x, int y);
    int AboveCrossingVertex(int x, int y);
    int AddVertex(engine::Vector3 position);
    void AddTriangle(int a, int b, int c, bool mayBorderOutline);

    void IndexOutlineTriangles();
    void CalculateMeshOutlines();
    void FollowOutline(int vertex);
    int GetConnectedOutlineVertex(int vertex) const;
    bool IsOutlineEdge(int vertexA, int vertexB) const;
    std::span<const int> TrianglesOf(int vertex) const;

    void CreateWallMesh();
    void AddWall(engine::Vector3 from, engine::Vector3 to);

    float Value(int x, int y) const { return map_[static_cast<std::size_t>(x) * height_ + y]; }
    bool IsActive(int x, int y) const { return Value(x, y) >= isoLevel; }
    float NodeX(int x) const;
    float NodeY(int y) const;
    int* Slot(std::vector<int>& columns, int x, int y);

    float wallHeight_;

    // Input of the build in progress.
    std::span<const float> map_;
    int width_ = 0;
    int height_ = 0;
    float squareSize_ = 1.0f;

    // Vertex index per node, per crossing to the right and per crossing above, -1 while the
    // point has none. Squares are walked column by column, so only the column being built and
    // its right neighbour are live: two columns each for nodes and upward crossings, one
    // for rightward crossings.
    std::vector<int> cornerSlots_;
    std::vector<int> aboveSlots_;
    std::vector<int> rightSlots_;

    engine::Mesh surface_;
    engine::Mesh walls_;

    // Per surface vertex: already on an outline, or a corner of a full square (which is never
    // on an outline, as every edge there is shared by two triangles).
    std::vector<char> checked_;
    // Triangles of partly filled squares, the only ones an outline can run along.
    std::vector<int> borderTriangles_;
    // For each vertex that can still start or continue an outline, its border triangles in
    // creation order: triangleIndices_[triangleStarts_[v] .. triangleStarts_[v + 1]).
    std::vector<int> triangleStarts_;
    std::vector<int> triangleIndices_;

    // Outline i is outlineVertices_[outlineStarts_[i] .. outlineStarts_[i + 1]); path i has
    // one point fewer than its outline, so it starts at pathPoints_[outlineStarts_[i] - i].
    std::vector<int> outlineVertices_;
    std::vector<int> outlineStarts_;
    std::vector<engine::Vector2> pathPoints_;
};

/*
 * Turns a grid of float samples into a flat mesh covering the area at or above the iso level, plus
 * a wall strip and a collider path along each outline. GenerateMesh drives it all: it builds the
 * node grid, triangulates each square by its four corners, then traces the edges that belong to
 * one triangle only. The steps share the vertex list, the vertex-to-triangles map and the checked
 * set, so outlines can be traced only once the last square is done. Vertex numbering and search
 * order follow from the loop order, so reordering loops or point lists changes the output.
 */
#pragma once
// The terrain mesh builder written step by step in the most direct way: a fresh grid of node
// objects every build, a map from vertex index to its list of triangles, a hash set of checked
// vertices and a list of lists per outline. It is the reference that the optimised
// MeshGenerator must match exactly, and the baseline of the terrain benchmarks. Header-only,
// so that tests and benchmarks share it without it entering the game library.
#include <array>
#include <map>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

// One instance can build repeatedly. The accessors return references to its own members, whose
// contents the next GenerateMesh replaces.
class NaiveMeshGenerator {
  public:
    // A node is solid when its value is at or above this, so a value of exactly 0.7f counts as
    // solid.
    static constexpr float isoLevel = 0.7f;

    explicit NaiveMeshGenerator(float wallHeight = 0.5f) : wallHeight_(wallHeight) {}

    // map[x * height + y] is node (x, y).
    void GenerateMesh(std::span<const float> map, int width, int height, float squareSize) {
        // Everything keyed by vertex index has to go before a rebuild, because numbering restarts
        // at 0 and old entries would be taken for new vertices.
        triangleDictionary_.clear();
        outlines_.clear();
        checkedVertices_.clear();

        // New nodes all start with vertexIndex -1, which is what makes AssignVertices number them
        // afresh. The map is read only inside this constructor, so the span need not outlive the
        // call. With fewer than two nodes in either direction there are no squares, and the meshes
        // and outlines come out empty.
        squareGrid_ = std::make_unique<SquareGrid>(map, width, height, squareSize);

        vertices_.clear();
        triangles_.clear();
        for (auto& column : squareGrid_->squares) {
            for (Square& square : column) {
                TriangulateSquare(square);
            }
        }

        mesh_ = std::make_unique<engine::Mesh>();
        mesh_->SetVertices(vertices_);
        mesh_->SetTriangles(triangles_);
        mesh_->RecalculateNormals();
        mesh_->RecalculateBounds();  // as the engine does whenever triangles are assigned

        // Comes last because it reads vertices_, the triangle map and the full-square marks left
        // by the loop above.
        CreateWallMesh();
    }

    const std::vector<engine::Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<engine::Vector3>& wallVertices() const { return wallVertices_; }
    const std::vector<int>& wallTriangles() const { return wallTriangles_; }
    const std::vector<std::vector<int>>& outlines() const { return outlines_; }
    const std::vector<std::vector<engine::Vector2>>& colliderPaths() const {
        return colliderPaths_;
    }
    // Each build replaces the Mesh object, so a reference kept from before a GenerateMesh call
    // dangles. Before the first build this is an empty mesh, not null.
    const engine::Mesh& mesh() const { return *mesh_; }
    const engine::Mesh& wallMesh() const { return *wallMesh_; }

  private:
    struct Node {
        engine::Vector3 position;
        // Index into vertices_, or -1 until a polygon first uses the node.
        int vertexIndex = -1;

        Node() = default;
        explicit Node(engine::Vector3 position_) : position(position_) {}
    };

    // A grid node that also owns the edge points towards its right and upper neighbours. Each grid
    // edge thus has exactly one node object, shared by the squares on both sides of it.
    struct ControlNode : Node {
        bool active;
        float surface;
        Node above;
        Node right;

        ControlNode(engine::Vector3 position_, float surface_, float valueRight, float valueAbove,
                    float squareSize)
            : Node(position_), active(surface_ >= isoLevel), surface(surface_) {
            // Linear interpolation to where the value crosses isoLevel: surface 1 and right 0 give
            // (0.7 - 1) / (0 - 1) = 0.3 of the edge, while surface 0 and right 1 give 0.7. Equal
            // values divide by zero, but that result never reaches the mesh: polygons use an edge
            // point only when one end is active and the other is not, so the two values differ.
            const float tRight =
                engine::Mathf::Clamp01((isoLevel - surface) / (valueRight - surface));
            const float tAbove =
                engine::Mathf::Clamp01((isoLevel - surface) / (valueAbove - surface));
            right = Node(position + engine::Vector3(squareSize, 0, 0) * tRight);
            above = Node(position + engine::Vector3(0, squareSize, 0) * tAbove);
        }
    };

    // Four corners and the four edge points between them, as non-owning pointers into
    // SquareGrid::controlNodes.
    struct Square {
        ControlNode* topLeft;
        ControlNode* topRight;
        ControlNode* bottomRight;
        ControlNode* bottomLeft;
        // Each edge point belongs to the corner at the edge's left or lower end, hence top from
        // tl, right from br, and bottom and left from bl.
        Node* centreTop;
        Node* centreRight;
        Node* centreBottom;
        Node* centreLeft;
        int configuration = 0;

        Square(ControlNode& tl, ControlNode& tr, ControlNode& br, ControlNode& bl)
            : topLeft(&tl),
              topRight(&tr),
              bottomRight(&br),
              bottomLeft(&bl),
              centreTop(&tl.right),
              centreRight(&br.above),
              centreBottom(&bl.right),
              centreLeft(&bl.above) {
            // One bit per active corner, giving 0 to 15. For example, top left and bottom left
            // active give 8 + 1 = 9, the left part of the square.
            if (topLeft->active)
                configuration += 8;
            if (topRight->active)
                configuration += 4;
            if (bottomRight->active)
                configuration += 2;
            if (bottomLeft->active)
                configuration += 1;
        }
    };

    struct SquareGrid {
        // Nodes are held by pointer so that their addresses stay fixed for the squares that point
        // to them, whatever the vectors do.
        std::vector<std::vector<std::unique_ptr<ControlNode>>> controlNodes;
        std::vector<std::vector<Square>> squares;

        SquareGrid(std::span<const float> map, int X, int Y, float squareSize) {
            // The span must hold at least X * Y values; the index is not checked.
            auto value = [&](int x, int y) { return map[static_cast<std::size_t>(x) * Y + y]; };
            controlNodes.resize(X);
            for (int x = 0; x < X; ++x) {
                for (int y = 0; y < Y; ++y) {
                    // Centres the grid on the origin: with X = 4 and squareSize 1 the columns lie
                    // at -1.5, -0.5, 0.5 and 1.5.
                    const engine::Vector3 position(
                        -X * squareSize / 2 + x * squareSize + squareSize / 2,
                        -Y * squareSize / 2 + y * squareSize + squareSize / 2, 0);
                    // Past the last column or row the neighbour counts as 0. The edge points
                    // computed from it belong to no square.
                    const float valueRight = x + 1 < X ? value(x + 1, y) : 0.0f;
                    const float valueAbove = y + 1 < Y ? value(x, y + 1) : 0.0f;
                    controlNodes[x].push_back(std::make_unique<ControlNode>(
                        position, value(x, y), valueRight, valueAbove, squareSize));
                }
            }
            // Without the test, a width of 0 would ask for -1 elements, which becomes a huge
            // unsigned size.
            squares.resize(X > 0 ? X - 1 : 0);
            for (int x = 0; x + 1 < X; ++x) {
                for (int y = 0; y + 1 < Y; ++y) {
                    squares[x].emplace_back(*controlNodes[x][y + 1], *controlNodes[x + 1][y + 1],
                                            *controlNodes[x + 1][y], *controlNodes[x][y]);
                }
            }
        }
    };

    struct Triangle {
        int vertexIndexA;
        int vertexIndexB;
        int vertexIndexC;
        std::array<int, 3> vertices;

        Triangle(int a, int b, int c)
            : vertexIndexA(a), vertexIndexB(b), vertexIndexC(c), vertices{a, b, c} {}
        int operator[](int i) const { return vertices[i]; }
        bool Contains(int vertexIndex) const {
            return vertexIndex == vertexIndexA || vertexIndex == vertexIndexB ||
                   vertexIndex == vertexIndexC;
        }
    };

    // Each case lists its polygon clockwise as seen with y up, so all triangles face the same way.
    // The first point is the centre of the fan built by MeshFromPoints, so it also decides where
    // the diagonals run.
    void TriangulateSquare(Square& s) {
        switch (s.configuration) {
            case 0:
                break;
            case 1:
                MeshFromPoints({s.centreBottom, s.bottomLeft, s.centreLeft});
                break;
            case 2:
                MeshFromPoints({s.centreRight, s.bottomRight, s.centreBottom});
                break;
            case 3:
                MeshFromPoints({s.centreRight, s.bottomRight, s.bottomLeft, s.centreLeft});
                break;
            case 4:
                MeshFromPoints({s.centreTop, s.topRight, s.centreRight});
                break;
            // Two opposite active corners, here and in case 10, are joined by one hexagon across
            // the square instead of being cut into two separate triangles.
            case 5:
                MeshFromPoints({s.centreTop, s.topRight, s.centreRight, s.centreBottom,
                                s.bottomLeft, s.centreLeft});
                break;
            case 6:
                MeshFromPoints({s.centreTop, s.topRight, s.bottomRight, s.centreBottom});
                break;
            case 7:
                MeshFromPoints(
                    {s.centreTop, s.topRight, s.bottomRight, s.bottomLeft, s.centreLeft});
                break;
            case 8:
                MeshFromPoints({s.topLeft, s.centreTop, s.centreLeft});
                break;
            case 9:
                MeshFromPoints({s.topLeft, s.centreTop, s.centreBottom, s.bottomLeft});
                break;
            case 10:
                MeshFromPoints({s.topLeft, s.centreTop, s.centreRight, s.bottomRight,
                                s.centreBottom, s.centreLeft});
                break;
            case 11:
                MeshFromPoints(
                    {s.topLeft, s.centreTop, s.centreRight, s.bottomRight, s.bottomLeft});
                break;
            case 12:
                MeshFromPoints({s.topLeft, s.topRight, s.centreRight, s.centreLeft});
                break;
            case 13:
                MeshFromPoints(
                    {s.topLeft, s.topRight, s.centreRight, s.centreBottom, s.bottomLeft});
                break;
            case 14:
                MeshFromPoints(
                    {s.topLeft, s.topRight, s.bottomRight, s.centreBottom, s.centreLeft});
                break;
            case 15:
                MeshFromPoints({s.topLeft, s.topRight, s.bottomRight, s.bottomLeft});
                // A solid node inside the grid is surrounded by triangles and cannot lie on an
                // outline, so its search is skipped. The marks also hold on the grid's border: no
                // corner of a full square ever enters an outline.
                checkedVertices_.insert(s.topLeft->vertexIndex);
                checkedVertices_.insert(s.topRight->vertexIndex);
                checkedVertices_.insert(s.bottomRight->vertexIndex);
                checkedVertices_.insert(s.bottomLeft->vertexIndex);
                break;
        }
    }

    // Splits the polygon into a fan around points[0]; six points give (0,1,2), (0,2,3), (0,3,4)
    // and (0,4,5). This works because every polygon is a square with corners cut off, hence
    // convex. Indices must be assigned first, since CreateTriangle reads them.
    void MeshFromPoints(std::vector<Node*> points) {
        AssignVertices(points);
        if (points.size() >= 3)
            CreateTriangle(*points[0], *points[1], *points[2]);
        if (points.size() >= 4)
            CreateTriangle(*points[0], *points[2], *points[3]);
        if (points.size() >= 5)
            CreateTriangle(*points[0], *points[3], *points[4]);
        if (points.size() >= 6)
            CreateTriangle(*points[0], *points[4], *points[5]);
    }

    void AssignVertices(const std::vector<Node*>& points) {
        for (Node* point : points) {
            // A node already used by a neighbouring square keeps its index. IsOutlineEdge depends
            // on this: two triangles share an edge only if they use the same indices.
            if (point->vertexIndex == -1) {
                point->vertexIndex = static_cast<int>(vertices_.size());
                vertices_.push_back(point->position);
            }
        }
    }

    void CreateTriangle(const Node& a, const Node& b, const Node& c) {
        triangles_.push_back(a.vertexIndex);
        triangles_.push_back(b.vertexIndex);
        triangles_.push_back(c.vertexIndex);
        const Triangle triangle(a.vertexIndex, b.vertexIndex, c.vertexIndex);
        AddTriangleToDictionary(triangle.vertexIndexA, triangle);
        AddTriangleToDictionary(triangle.vertexIndexB, triangle);
        AddTriangleToDictionary(triangle.vertexIndexC, triangle);
    }

    // Triangles are kept in creation order, which is the order GetConnectedOutlineVertex searches
    // them in.
    void AddTriangleToDictionary(int vertexIndexKey, const Triangle& triangle) {
        if (triangleDictionary_.contains(vertexIndexKey)) {
            triangleDictionary_[vertexIndexKey].push_back(triangle);
        } else {
            triangleDictionary_[vertexIndexKey] = std::vector<Triangle>{triangle};
        }
    }

    void CreateWallMesh() {
        CalculateMeshOutlines();
        wallVertices_.clear();
        wallTriangles_.clear();
        wallMesh_ = std::make_unique<engine::Mesh>();
        wallColliderPoints_.clear();
        colliderPaths_.assign(outlines_.size(), {});
        for (std::size_t i = 0; i < outlines_.size(); ++i) {
            const std::vector<int>& outline = outlines_[i];
            wallColliderPoints_.clear();
            // Stops one short because the outline repeats its start at the end: {0, 1, 2, 0} gives
            // three wall segments and a collider path of three points, without the repeated one.
            for (std::size_t j = 0; j + 1 < outline.size(); ++j) {
                // Each segment gets four vertices of its own: start, end, then the same two
                // shifted by wallHeight_ in z. With startIndex 4 the two triangles are 4, 6, 7 and
                // 7, 5, 4.
                const int startIndex = static_cast<int>(wallVertices_.size());
                wallVertices_.push_back(vertices_[outline[j]]);
                wallVertices_.push_back(vertices_[outline[j + 1]]);
                wallVertices_.push_back(vertices_[outline[j]] + engine::Vector3(0, 0, wallHeight_));
                wallVertices_.push_back(vertices_[outline[j + 1]] +
                                        engine::Vector3(0, 0, wallHeight_));
                wallTriangles_.push_back(startIndex + 0);
                wallTriangles_.push_back(startIndex + 2);
                wallTriangles_.push_back(startIndex + 3);
                wallTriangles_.push_back(startIndex + 3);
                wallTriangles_.push_back(startIndex + 1);
                wallTriangles_.push_back(startIndex + 0);
                wallColliderPoints_.emplace_back(vertices_[outline[j]].x, vertices_[outline[j]].y);
            }
            colliderPaths_[i] = wallColliderPoints_;
        }
        wallMesh_->SetVertices(wallVertices_);
        wallMesh_->SetTriangles(wallTriangles_);
        wallMesh_->RecalculateNormals();
        wallMesh_->RecalculateBounds();
    }

    // Starts an outline at the lowest unchecked index that has an outline edge to another
    // unchecked vertex.
    void CalculateMeshOutlines() {
        for (int vertexIndex = 0; vertexIndex < static_cast<int>(vertices_.size()); ++vertexIndex) {
            if (!checkedVertices_.contains(vertexIndex)) {
                const int newOutlineVertex = GetConnectedOutlineVertex(vertexIndex);
                if (newOutlineVertex != -1) {
                    // Marking the start before the walk keeps FollowOutline from stepping back
                    // onto it; it is appended once more afterwards to close the list.
                    checkedVertices_.insert(vertexIndex);
                    outlines_.push_back(std::vector<int>{vertexIndex});
                    FollowOutline(newOutlineVertex, static_cast<int>(outlines_.size()) - 1);
                    outlines_.back().push_back(vertexIndex);
                }
            }
        }
    }

    // Ends because each step marks one more vertex as checked and only unchecked ones are
    // returned.
    void FollowOutline(int vertexIndex, int outlineIndex) {
        while (vertexIndex != -1) {
            outlines_[outlineIndex].push_back(vertexIndex);
            checkedVertices_.insert(vertexIndex);
            vertexIndex = GetConnectedOutlineVertex(vertexIndex);
        }
    }

    // Returns the first match in triangle order, then corner order, which fixes the direction an
    // outline runs in, or -1 when there is none. The at() lookup finds every index, as each
    // numbered vertex is part of some triangle.
    int GetConnectedOutlineVertex(int vertexIndex) {
        const std::vector<Triangle>& trianglesContainingVertex =
            triangleDictionary_.at(vertexIndex);
        for (const Triangle& triangle : trianglesContainingVertex) {
            for (int j = 0; j < 3; ++j) {
                const int vertexB = triangle[j];
                if (vertexB != vertexIndex && !checkedVertices_.contains(vertexB) &&
                    IsOutlineEdge(vertexIndex, vertexB)) {
                    return vertexB;
                }
            }
        }
        return -1;
    }

    // An edge with one triangle has the mesh on one side only. A fan diagonal, or an edge shared
    // by two squares, counts 2 and is rejected.
    bool IsOutlineEdge(int vertexA, int vertexB) {
        const std::vector<Triangle>& trianglesContainingVertexA = triangleDictionary_.at(vertexA);
        int sharedTriangleCount = 0;
        for (const Triangle& triangle : trianglesContainingVertexA) {
            if (triangle.Contains(vertexB)) {
                ++sharedTriangleCount;
                if (sharedTriangleCount > 1) {
                    break;
                }
            }
        }
        return sharedTriangleCount == 1;
    }

    float wallHeight_;
    std::unique_ptr<SquareGrid> squareGrid_;
    std::map<int, std::vector<Triangle>> triangleDictionary_;
    std::vector<std::vector<int>> outlines_;
    // Holds both the corners of full squares and the vertices already placed in an outline.
    std::unordered_set<int> checkedVertices_;
    std::vector<engine::Vector3> vertices_;
    std::vector<int> triangles_;
    std::vector<engine::Vector3> wallVertices_;
    std::vector<int> wallTriangles_;
    // Scratch list for the outline in progress, copied into colliderPaths_ at the same index as
    // its outline.
    std::vector<engine::Vector2> wallColliderPoints_;
    std::vector<std::vector<engine::Vector2>> colliderPaths_;
    std::unique_ptr<engine::Mesh> mesh_ = std::make_unique<engine::Mesh>();
    std::unique_ptr<engine::Mesh> wallMesh_ = std::make_unique<engine::Mesh>();
};

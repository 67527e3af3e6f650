#include "levels/terrain/MeshGenerator.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

using engine::Vector2;
using engine::Vector3;

namespace {

// The points a square's fan can use: its corners and the crossings on its four edges.
enum SquarePoint : int {
    TopLeft,
    TopRight,
    BottomRight,
    BottomLeft,
    CentreTop,
    CentreRight,
    CentreBottom,
    CentreLeft,
};

// The polygon of sand inside a square, as a fan from its first point. Indexed by the square's
// configuration: 8 for a solid top-left corner + 4 top-right + 2 bottom-right + 1 bottom-left.
// Every fan runs clockwise in x-y (x right, y up), so its triangles face the camera at -z.
struct Fan {
    int count;
    std::array<int, 6> points;
};

constexpr std::array<Fan, 16> kFans{{
    {0, {}},
    {3, {CentreBottom, BottomLeft, CentreLeft}},
    {3, {CentreRight, BottomRight, CentreBottom}},
    {4, {CentreRight, BottomRight, BottomLeft, CentreLeft}},
    {3, {CentreTop, TopRight, CentreRight}},
    {6, {CentreTop, TopRight, CentreRight, CentreBottom, BottomLeft, CentreLeft}},
    {4, {CentreTop, TopRight, BottomRight, CentreBottom}},
    {5, {CentreTop, TopRight, BottomRight, BottomLeft, CentreLeft}},
    {3, {TopLeft, CentreTop, CentreLeft}},
    {4, {TopLeft, CentreTop, CentreBottom, BottomLeft}},
    {6, {TopLeft, CentreTop, CentreRight, BottomRight, CentreBottom, CentreLeft}},
    {5, {TopLeft, CentreTop, CentreRight, BottomRight, BottomLeft}},
    {4, {TopLeft, TopRight, CentreRight, CentreLeft}},
    {5, {TopLeft, TopRight, CentreRight, CentreBottom, BottomLeft}},
    {5, {TopLeft, TopRight, BottomRight, CentreBottom, CentreLeft}},
    {4, {TopLeft, TopRight, BottomRight, BottomLeft}},
}};

constexpr int kFullSquare = 15;

// The sides of a square, as bits.
enum Side : int { Top = 1, Right = 2, Bottom = 4, Left = 8 };

constexpr int SidesOf(int point) {
    constexpr std::array<int, 8> kSides = {Top | Left, Top | Right, Bottom | Right, Bottom | Left,
                                           Top,        Right,       Bottom,         Left};
    return kSides[point];
}

constexpr bool IsCrossing(int point) {
    return point >= CentreTop;
}

// Whether the edge between consecutive points a and b of a fan's polygon is used by a single
// triangle. A cut from crossing to crossing runs through the square and has sand on one side
// only. Any other polygon edge runs along a side of the square, and the square across that
// side has the same stretch of sand on its side, so two triangles share the edge, unless the
// side is on the grid's border (`borderSides`). (Fan diagonals are always shared by two
// triangles of the same square.)
constexpr bool IsOutlineEdge(int a, int b, int borderSides) {
    return (IsCrossing(a) && IsCrossing(b)) || (SidesOf(a) & SidesOf(b) & borderSides) != 0;
}

// Keeps every index (at most 12 triangle indices per square, four wall vertices per outline
// edge) well inside int.
constexpr std::int64_t kMaxNodes = INT_MAX / 16;

// Where the iso level crosses the edge from a node of value `from` to one of value `to`, as a
// fraction of the edge from the first node. Only edges whose ends lie on different sides of
// the iso level are ever asked, so the division is safe; a non-finite node value would give
// NaN, which is pinned to the node rather than let into the mesh and the collider.
float CrossingFraction(float from, float to) {
    const float t = (MeshGenerator::isoLevel - from) / (to - from);
    return t >= 0.0f ? (t <= 1.0f ? t : 1.0f) : 0.0f;
}

void Validate(std::span<const float> map, int width, int height, float squareSize) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("MeshGenerator: negative grid size");
    }
    const std::int64_t nodes = static_cast<std::int64_t>(width) * height;
    if (nodes > kMaxNodes) {
        throw std::invalid_argument("MeshGenerator: grid too large");
    }
    if (map.size() != static_cast<std::size_t>(nodes)) {
        throw std::invalid_argument("MeshGenerator: map length is not width * height");
    }
    if (!(std::isfinite(squareSize) && squareSize > 0.0f)) {
        throw std::invalid_argument("MeshGenerator: square size must be positive and finite");
    }
}

void SetCoordinates(Vector3& v, float x, float y, float z) {
    v.x = x;
    v.y = y;
    v.z = z;
}

template <typename Store>
void GrowTo(Store& store, std::size_t size) {
    if (store.size() < size) {
        store.resize(size);
    }
}

}  // namespace

MeshGenerator::MeshGenerator(float wallHeight)
    : wallHeight_(wallHeight),
      surface_(std::make_shared<engine::Mesh>()),
      walls_(std::make_shared<engine::Mesh>()),
      outlineStarts_{0} {}

void MeshGenerator::SetTargetMeshes(std::shared_ptr<engine::Mesh> surface,
                                    std::shared_ptr<engine::Mesh> walls) {
    if (!surface || !walls || surface == walls) {
        throw std::invalid_argument("MeshGenerator: needs two separate meshes");
    }
    surface_ = std::move(surface);
    walls_ = std::move(walls);
}

std::span<const int> MeshGenerator::outline(int index) const {
    if (index < 0 || index >= outlineCount()) {
        throw std::out_of_range("MeshGenerator::outline: no such outline");
    }
    const int begin = outlineStarts_[index];
    return std::span<const int>(outlineVertices_).subspan(begin, outlineStarts_[index + 1] - begin);
}

std::span<const Vector2> MeshGenerator::path(int index) const {
    if (index < 0 || index >= pathCount()) {
        throw std::out_of_range("MeshGenerator::path: no such path");
    }
    const int begin = outlineStarts_[index] - index;
    const int end = outlineStarts_[index + 1] - (index + 1);
    return std::span<const Vector2>(pathPoints_).subspan(begin, end - begin);
}

void MeshGenerator::GenerateMesh(std::span<const float> map, int width, int height,
                                 float squareSize) {
    Validate(map, width, height, squareSize);
    map_ = map;
    width_ = width;
    height_ = height;
    squareSize_ = squareSize;

    TriangulateGrid();
    FillSurfaceMesh();
    CalculateMeshOutlines();
    CreateWallMesh();
    map_ = {};
}

// ---- Surface -------------------------------------------------------------------------------

// Where the surface pass writes. Copied into locals for the duration of a column, so that the
// hot loop keeps the counts in registers. The per-square steps below are forced inline
// ([[gnu::always_inline]]) for the same reason: called out of line, the cursor would live in
// memory and every triangle index stored would make the compiler reload the counts.
struct MeshGenerator::SurfaceCursor {
    Vector3* vertices;
    VertexState* states;
    OutlineLinks* links;
    int* triangles;
    int vertexCount = 0;
    int triangleIndexCount = 0;

    [[gnu::always_inline]] int AddVertex(Vector3 position) {
        vertices[vertexCount] = position;
        states[vertexCount] = VertexState::Open;
        links[vertexCount].count = 0;
        return vertexCount++;
    }

    [[gnu::always_inline]] void AddTriangle(int a, int b, int c) {
        triangles[triangleIndexCount] = a;
        triangles[triangleIndexCount + 1] = b;
        triangles[triangleIndexCount + 2] = c;
        triangleIndexCount += 3;
    }

    [[gnu::always_inline]] void Link(int from, int to) {
        OutlineLinks& link = links[from];
        if (link.count == static_cast<int>(link.vertices.size())) {
            throw std::logic_error("MeshGenerator: a vertex on more than two outline edges");
        }
        link.vertices[link.count++] = to;
    }
};

// The squares between node column x (left) and x + 1 (right).
struct MeshGenerator::SquareColumn {
    const float* left;   // node values of the left column, y upwards
    const float* right;  // and of the right one
    const float* rowY;
    int rows;
    int borderSides;  // Left and/or Right when the column lies on the grid's border
    float leftX;
    float rightX;
    float squareSize;
    int* leftCorners;
    int* rightCorners;
    int* leftAbove;
    int* rightAbove;
    int* rightward;
};

namespace {

[[gnu::always_inline]] inline int CornerVertex(int& slot, float x, float y, auto& out) {
    if (slot < 0) {
        slot = out.AddVertex({x, y, 0.0f});
    }
    return slot;
}

// The crossing on the edge from left node y to right node y.
[[gnu::always_inline]] inline int RightwardVertex(const auto& column, int y, auto& out) {
    int& slot = column.rightward[y];
    if (slot < 0) {
        const float t = CrossingFraction(column.left[y], column.right[y]);
        slot = out.AddVertex({column.leftX + column.squareSize * t, column.rowY[y], 0.0f});
    }
    return slot;
}

// The crossing on the edge from node y to node y + 1 of one column.
[[gnu::always_inline]] inline int UpwardVertex(const float* values, int* slots, float x,
                                               const auto& column, int y, auto& out) {
    int& slot = slots[y];
    if (slot < 0) {
        const float t = CrossingFraction(values[y], values[y + 1]);
        slot = out.AddVertex({x, column.rowY[y] + column.squareSize * t, 0.0f});
    }
    return slot;
}

}  // namespace

// Sizes the storage for the worst case of the grid: every node, every rightward and every
// upward crossing a vertex, four triangles in every square.
void MeshGenerator::PrepareSurfaceStorage() {
    const std::size_t nodes = static_cast<std::size_t>(width_) * height_;
    const std::size_t squares = static_cast<std::size_t>(width_ - 1) * (height_ - 1);
    GrowTo(vertexStore_, 3 * nodes);
    GrowTo(states_, 3 * nodes);
    GrowTo(links_, 3 * nodes);
    GrowTo(triangleStore_, 12 * squares);
    cornerSlots_.assign(2 * static_cast<std::size_t>(height_), -1);
    aboveSlots_.assign(2 * static_cast<std::size_t>(height_), -1);
    rightSlots_.assign(height_, -1);
    rowY_.resize(height_);
    for (int y = 0; y < height_; ++y) {
        rowY_[y] = -height_ * squareSize_ / 2 + y * squareSize_ + squareSize_ / 2;
    }
}

void MeshGenerator::TriangulateGrid() {
    vertexCount_ = 0;
    triangleIndexCount_ = 0;
    if (width_ < 2 || height_ < 2) {
        return;  // no square at all
    }
    PrepareSurfaceStorage();
    SurfaceCursor out{vertexStore_.data(), states_.data(), links_.data(), triangleStore_.data()};
    for (int x = 0; x + 1 < width_; ++x) {
        TriangulateColumn(ColumnAt(x), out);
    }
    vertexCount_ = out.vertexCount;
    triangleIndexCount_ = out.triangleIndexCount;
}

// Column x + 1 takes over the slots of column x - 1, whose squares are all done.
MeshGenerator::SquareColumn MeshGenerator::ColumnAt(int x) {
    const std::size_t leftHalf = static_cast<std::size_t>(x & 1) * height_;
    const std::size_t rightHalf = static_cast<std::size_t>((x + 1) & 1) * height_;
    if (x > 0) {
        std::fill_n(cornerSlots_.begin() + rightHalf, height_, -1);
        std::fill_n(aboveSlots_.begin() + rightHalf, height_, -1);
        std::fill(rightSlots_.begin(), rightSlots_.end(), -1);
    }
    const float* const left = map_.data() + static_cast<std::size_t>(x) * height_;
    return {left,
            left + height_,
            rowY_.data(),
            height_,
            (x == 0 ? Left : 0) | (x == width_ - 2 ? Right : 0),
            -width_ * squareSize_ / 2 + x * squareSize_ + squareSize_ / 2,
            -width_ * squareSize_ / 2 + (x + 1) * squareSize_ + squareSize_ / 2,
            squareSize_,
            cornerSlots_.data() + leftHalf,
            cornerSlots_.data() + rightHalf,
            aboveSlots_.data() + leftHalf,
            aboveSlots_.data() + rightHalf,
            rightSlots_.data()};
}

template <int Point>
[[gnu::always_inline]] inline int MeshGenerator::PointVertex(const SquareColumn& c, int y,
                                                             SurfaceCursor& out) {
    if constexpr (Point == TopLeft) {
        return CornerVertex(c.leftCorners[y + 1], c.leftX, c.rowY[y + 1], out);
    } else if constexpr (Point == TopRight) {
        return CornerVertex(c.rightCorners[y + 1], c.rightX, c.rowY[y + 1], out);
    } else if constexpr (Point == BottomRight) {
        return CornerVertex(c.rightCorners[y], c.rightX, c.rowY[y], out);
    } else if constexpr (Point == BottomLeft) {
        return CornerVertex(c.leftCorners[y], c.leftX, c.rowY[y], out);
    } else if constexpr (Point == CentreTop) {
        return RightwardVertex(c, y + 1, out);
    } else if constexpr (Point == CentreRight) {
        return UpwardVertex(c.right, c.rightAbove, c.rightX, c, y, out);
    } else if constexpr (Point == CentreBottom) {
        return RightwardVertex(c, y, out);
    } else {
        static_assert(Point == CentreLeft);
        return UpwardVertex(c.left, c.leftAbove, c.leftX, c, y, out);
    }
}

// Fan triangle (p0, p[Last - 1], p[Last]). Besides the triangle itself it records which of
// its corners an outline edge joins, in the order the outline trace would meet them: for each
// corner, the other two in triangle order. Only fan edges on the polygon can be outline edges.
// Full squares record nothing: all their corners are checked and never traced.
template <int Configuration, int Last>
[[gnu::always_inline]] inline void MeshGenerator::AddFanTriangle(const std::array<int, 6>& vertex,
                                                                 int borderSides,
                                                                 SurfaceCursor& out) {
    constexpr Fan fan = kFans[Configuration];
    const int a = vertex[0];
    const int b = vertex[Last - 1];
    const int c = vertex[Last];
    out.AddTriangle(a, b, c);
    if constexpr (Configuration != kFullSquare) {
        const bool ab = Last == 2 && IsOutlineEdge(fan.points[0], fan.points[1], borderSides);
        const bool bc = IsOutlineEdge(fan.points[Last - 1], fan.points[Last], borderSides);
        const bool ca =
            Last == fan.count - 1 && IsOutlineEdge(fan.points[Last], fan.points[0], borderSides);
        if (ab) {
            out.Link(a, b);
        }
        if (ca) {
            out.Link(a, c);
        }
        if (ab) {
            out.Link(b, a);
        }
        if (bc) {
            out.Link(b, c);
        }
        if (ca) {
            out.Link(c, a);
        }
        if (bc) {
            out.Link(c, b);
        }
    }
}

// Numbers the fan's points in order (a point shared with an earlier square keeps its vertex),
// then adds the fan's triangles (p0, p1, p2), (p0, p2, p3), ...
template <int Configuration>
[[gnu::always_inline]] inline void MeshGenerator::TriangulateSquare(const SquareColumn& column,
                                                                    int y, int borderSides,
                                                                    SurfaceCursor& out) {
    constexpr Fan fan = kFans[Configuration];
    std::array<int, 6> vertex{};
    vertex[0] = PointVertex<fan.points[0]>(column, y, out);
    vertex[1] = PointVertex<fan.points[1]>(column, y, out);
    vertex[2] = PointVertex<fan.points[2]>(column, y, out);
    if constexpr (fan.count > 3) {
        vertex[3] = PointVertex<fan.points[3]>(column, y, out);
    }
    if constexpr (fan.count > 4) {
        vertex[4] = PointVertex<fan.points[4]>(column, y, out);
    }
    if constexpr (fan.count > 5) {
        vertex[5] = PointVertex<fan.points[5]>(column, y, out);
    }

    AddFanTriangle<Configuration, 2>(vertex, borderSides, out);
    if constexpr (fan.count > 3) {
        AddFanTriangle<Configuration, 3>(vertex, borderSides, out);
    }
    if constexpr (fan.count > 4) {
        AddFanTriangle<Configuration, 4>(vertex, borderSides, out);
    }
    if constexpr (fan.count > 5) {
        AddFanTriangle<Configuration, 5>(vertex, borderSides, out);
    }

    if constexpr (Configuration == kFullSquare) {
        out.states[vertex[0]] = VertexState::Checked;
        out.states[vertex[1]] = VertexState::Checked;
        out.states[vertex[2]] = VertexState::Checked;
        out.states[vertex[3]] = VertexState::Checked;
    }
}

[[gnu::always_inline]] inline void MeshGenerator::TriangulatePartialSquare(
    int configuration, const SquareColumn& column, int y, int sides, SurfaceCursor& out) {
    switch (configuration) {
        case 1:
            return TriangulateSquare<1>(column, y, sides, out);
        case 2:
            return TriangulateSquare<2>(column, y, sides, out);
        case 3:
            return TriangulateSquare<3>(column, y, sides, out);
        case 4:
            return TriangulateSquare<4>(column, y, sides, out);
        case 5:
            return TriangulateSquare<5>(column, y, sides, out);
        case 6:
            return TriangulateSquare<6>(column, y, sides, out);
        case 7:
            return TriangulateSquare<7>(column, y, sides, out);
        case 8:
            return TriangulateSquare<8>(column, y, sides, out);
        case 9:
            return TriangulateSquare<9>(column, y, sides, out);
        case 10:
            return TriangulateSquare<10>(column, y, sides, out);
        case 11:
            return TriangulateSquare<11>(column, y, sides, out);
        case 12:
            return TriangulateSquare<12>(column, y, sides, out);
        case 13:
            return TriangulateSquare<13>(column, y, sides, out);
        case 14:
            return TriangulateSquare<14>(column, y, sides, out);
        default:
            return;
    }
}

void MeshGenerator::TriangulateColumn(const SquareColumn& column, SurfaceCursor& out) {
    SurfaceCursor cursor = out;
    bool bottomLeft = column.left[0] >= isoLevel;
    bool bottomRight = column.right[0] >= isoLevel;
    for (int y = 0; y + 1 < column.rows; ++y) {
        const bool topLeft = column.left[y + 1] >= isoLevel;
        const bool topRight = column.right[y + 1] >= isoLevel;
        const int sides =
            column.borderSides | (y == 0 ? Bottom : 0) | (y == column.rows - 2 ? Top : 0);
        // Most squares are full or empty; testing for those first keeps the branches
        // predictable and leaves the jump table to the squares on the border of the sand.
        const int configuration = topLeft * 8 + topRight * 4 + bottomRight * 2 + bottomLeft;
        if (configuration == kFullSquare) {
            TriangulateSquare<kFullSquare>(column, y, sides, cursor);
        } else if (configuration != 0) {
            TriangulatePartialSquare(configuration, column, y, sides, cursor);
        }
        bottomLeft = topLeft;
        bottomRight = topRight;
    }
    out = cursor;
}

void MeshGenerator::FillSurfaceMesh() {
    if (surfaceNormals_.size() < static_cast<std::size_t>(vertexCount_)) {
        surfaceNormals_.resize(vertexCount_, Vector3(0.0f, 0.0f, -1.0f));
    }
    engine::Mesh& surface = *surface_;
    surface.SetTriangles({});
    surface.SetVertices(vertices());
    surface.SetTriangles(triangles());
    surface.SetNormals(std::span(surfaceNormals_).first(vertexCount_));
    surface.RecalculateBounds();
}

// ---- Outlines ------------------------------------------------------------------------------

// Every vertex, lowest index first, that is unchecked and has an outline edge to an
// unchecked vertex starts an outline, which is followed until it runs out and then closed by
// repeating its first vertex.
void MeshGenerator::CalculateMeshOutlines() {
    outlineVertices_.clear();
    outlineStarts_.assign(1, 0);
    for (int v = 0; v < vertexCount_; ++v) {
        if (IsChecked(v)) {
            continue;
        }
        const int next = GetConnectedOutlineVertex(v);
        if (next < 0) {
            continue;
        }
        states_[v] = VertexState::Checked;
        outlineVertices_.push_back(v);
        FollowOutline(next);
        outlineVertices_.push_back(v);
        outlineStarts_.push_back(static_cast<int>(outlineVertices_.size()));
    }
}

void MeshGenerator::FollowOutline(int vertex) {
    while (vertex >= 0) {
        outlineVertices_.push_back(vertex);
        states_[vertex] = VertexState::Checked;
        vertex = GetConnectedOutlineVertex(vertex);
    }
}

// The first unchecked vertex that shares an outline edge with `vertex`, looking through the
// triangles that use it in creation order and their corners in order; -1 when there is none.
int MeshGenerator::GetConnectedOutlineVertex(int vertex) const {
    const OutlineLinks& link = links_[vertex];
    for (int i = 0; i < link.count; ++i) {
        if (!IsChecked(link.vertices[i])) {
            return link.vertices[i];
        }
    }
    return -1;
}

// ---- Walls and collider paths --------------------------------------------------------------

// One wall quad and one collider point per outline edge; the edge count is known once the
// outlines are traced, so the stores are sized once and filled in place.
void MeshGenerator::CreateWallMesh() {
    wallCount_ = outlineVertices_.size() - outlineCount();
    GrowTo(wallVertexStore_, 4 * wallCount_);
    GrowTo(wallNormalStore_, 4 * wallCount_);
    GrowTo(wallTriangleStore_, 6 * wallCount_);
    GrowTo(pathPoints_, wallCount_);

    const std::span<const Vector3> surface = vertices();
    std::size_t edge = 0;
    for (int i = 0; i < outlineCount(); ++i) {
        const std::span<const int> loop = outline(i);
        for (std::size_t j = 0; j + 1 < loop.size(); ++j, ++edge) {
            const Vector3 from = surface[loop[j]];
            AddWall(edge, from, surface[loop[j + 1]]);
            pathPoints_[edge] = {from.x, from.y};
        }
    }
    engine::Mesh& walls = *walls_;
    walls.SetTriangles({});
    walls.SetVertices(wallVertices());
    walls.SetTriangles(wallTriangles());
    walls.SetNormals(std::span(wallNormalStore_).first(4 * wallCount_));
    walls.RecalculateBounds();
}

// Wall quad number `edge`, from the outline edge down to wallHeight_ along +z: the edge's two
// vertices, then the same two pushed back. The quad is planar, so all four vertices share the
// normal of its triangles, cross(b - a, c - a) normalised: what recalculating them gives.
// Coordinates are written one by one: copying whole vectors assembled on the stack made the
// compiler reload them with wider loads than it stored, which stalls.
void MeshGenerator::AddWall(std::size_t edge, Vector3 from, Vector3 to) {
    const float fromBackZ = from.z + wallHeight_;
    const float toBackZ = to.z + wallHeight_;
    Vector3* const corners = &wallVertexStore_[4 * edge];
    SetCoordinates(corners[0], from.x, from.y, from.z);
    SetCoordinates(corners[1], to.x, to.y, to.z);
    SetCoordinates(corners[2], from.x + 0.0f, from.y + 0.0f, fromBackZ);
    SetCoordinates(corners[3], to.x + 0.0f, to.y + 0.0f, toBackZ);

    const int s = static_cast<int>(4 * edge);
    int* const triangles = &wallTriangleStore_[6 * edge];
    triangles[0] = s;
    triangles[1] = s + 2;
    triangles[2] = s + 3;
    triangles[3] = s + 3;
    triangles[4] = s + 1;
    triangles[5] = s;

    // cross(fromBack - from, toBack - from), written out.
    const float upX = corners[2].x - from.x;
    const float upY = corners[2].y - from.y;
    const float upZ = fromBackZ - from.z;
    const float acrossX = corners[3].x - from.x;
    const float acrossY = corners[3].y - from.y;
    const float acrossZ = toBackZ - from.z;
    const float nx = upY * acrossZ - upZ * acrossY;
    const float ny = upZ * acrossX - upX * acrossZ;
    const float nz = upX * acrossY - upY * acrossX;
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const bool defined = length > 0.0f && std::isfinite(length);
    const float unitX = defined ? nx / length : 0.0f;
    const float unitY = defined ? ny / length : 0.0f;
    const float unitZ = defined ? nz / length : 0.0f;
    Vector3* const normals = &wallNormalStore_[4 * edge];
    for (int k = 0; k < 4; ++k) {
        SetCoordinates(normals[k], unitX, unitY, unitZ);
    }
}

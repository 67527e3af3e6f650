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

}  // namespace

MeshGenerator::MeshGenerator(float wallHeight) : wallHeight_(wallHeight), outlineStarts_{0} {}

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

    Reset();
    TriangulateGrid();
    surface_.RecalculateNormals();
    surface_.RecalculateBounds();
    IndexOutlineTriangles();
    CalculateMeshOutlines();
    CreateWallMesh();
    map_ = {};
}

void MeshGenerator::Reset() {
    surface_.Clear();
    walls_.Clear();
    checked_.clear();
    borderTriangles_.clear();
    outlineVertices_.clear();
    outlineStarts_.assign(1, 0);
    pathPoints_.clear();
}

// ---- Surface -------------------------------------------------------------------------------

void MeshGenerator::TriangulateGrid() {
    if (width_ < 2 || height_ < 2) {
        return;  // no square at all
    }
    cornerSlots_.assign(2 * static_cast<std::size_t>(height_), -1);
    aboveSlots_.assign(2 * static_cast<std::size_t>(height_), -1);
    rightSlots_.assign(height_, -1);
    for (int x = 0; x + 1 < width_; ++x) {
        if (x > 0) {
            ResetColumn(x + 1);
        }
        TriangulateColumn(x);
    }
}

// Column x + 1 takes over the slots of column x - 1, whose squares are all done.
void MeshGenerator::ResetColumn(int x) {
    std::fill_n(Slot(cornerSlots_, x, 0), height_, -1);
    std::fill_n(Slot(aboveSlots_, x, 0), height_, -1);
    std::fill(rightSlots_.begin(), rightSlots_.end(), -1);
}

void MeshGenerator::TriangulateColumn(int x) {
    bool bottomLeft = IsActive(x, 0);
    bool bottomRight = IsActive(x + 1, 0);
    for (int y = 0; y + 1 < height_; ++y) {
        const bool topLeft = IsActive(x, y + 1);
        const bool topRight = IsActive(x + 1, y + 1);
        const int configuration = topLeft * 8 + topRight * 4 + bottomRight * 2 + bottomLeft;
        if (configuration != 0) {
            TriangulateSquare(configuration, x, y);
        }
        bottomLeft = topLeft;
        bottomRight = topRight;
    }
}

void MeshGenerator::TriangulateSquare(int configuration, int x, int y) {
    switch (configuration) {
        case 1:
            return TriangulateSquare<1>(x, y);
        case 2:
            return TriangulateSquare<2>(x, y);
        case 3:
            return TriangulateSquare<3>(x, y);
        case 4:
            return TriangulateSquare<4>(x, y);
        case 5:
            return TriangulateSquare<5>(x, y);
        case 6:
            return TriangulateSquare<6>(x, y);
        case 7:
            return TriangulateSquare<7>(x, y);
        case 8:
            return TriangulateSquare<8>(x, y);
        case 9:
            return TriangulateSquare<9>(x, y);
        case 10:
            return TriangulateSquare<10>(x, y);
        case 11:
            return TriangulateSquare<11>(x, y);
        case 12:
            return TriangulateSquare<12>(x, y);
        case 13:
            return TriangulateSquare<13>(x, y);
        case 14:
            return TriangulateSquare<14>(x, y);
        case 15:
            return TriangulateSquare<15>(x, y);
        default:
            return;
    }
}

// Numbers the fan's points in order (a point shared with an earlier square keeps its vertex),
// then adds the fan's triangles (p0, p1, p2), (p0, p2, p3), ...
template <int Configuration>
void MeshGenerator::TriangulateSquare(int x, int y) {
    constexpr int count = kFans[Configuration].count;
    std::array<int, 6> vertex{};
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((vertex[I] = PointVertex<kFans[Configuration].points[I]>(x, y)), ...);
    }
    (std::make_index_sequence<count>{});

    constexpr bool full = Configuration == kFullSquare;
    for (int i = 2; i < count; ++i) {
        AddTriangle(vertex[0], vertex[i - 1], vertex[i], !full);
    }
    if constexpr (full) {
        for (int i = 0; i < 4; ++i) {
            checked_[vertex[i]] = 1;
        }
    }
}

template <int Point>
int MeshGenerator::PointVertex(int x, int y) {
    if constexpr (Point == TopLeft) {
        return CornerVertex(x, y + 1);
    } else if constexpr (Point == TopRight) {
        return CornerVertex(x + 1, y + 1);
    } else if constexpr (Point == BottomRight) {
        return CornerVertex(x + 1, y);
    } else if constexpr (Point == BottomLeft) {
        return CornerVertex(x, y);
    } else if constexpr (Point == CentreTop) {
        return RightCrossingVertex(x, y + 1);
    } else if constexpr (Point == CentreRight) {
        return AboveCrossingVertex(x + 1, y);
    } else if constexpr (Point == CentreBottom) {
        return RightCrossingVertex(x, y);
    } else {
        static_assert(Point == CentreLeft);
        return AboveCrossingVertex(x, y);
    }
}

int MeshGenerator::CornerVertex(int x, int y) {
    int* const slot = Slot(cornerSlots_, x, y);
    if (*slot < 0) {
        *slot = AddVertex({NodeX(x), NodeY(y), 0.0f});
    }
    return *slot;
}

// The crossing on the edge from node (x, y) to node (x + 1, y); only the column being built
// uses these.
int MeshGenerator::RightCrossingVertex(int x, int y) {
    int* const slot = &rightSlots_[y];
    if (*slot < 0) {
        const float t = CrossingFraction(Value(x, y), Value(x + 1, y));
        *slot = AddVertex({NodeX(x) + squareSize_ * t, NodeY(y), 0.0f});
    }
    return *slot;
}

// The crossing on the edge from node (x, y) to node (x, y + 1).
int MeshGenerator::AboveCrossingVertex(int x, int y) {
    int* const slot = Slot(aboveSlots_, x, y);
    if (*slot < 0) {
        const float t = CrossingFraction(Value(x, y), Value(x, y + 1));
        *slot = AddVertex({NodeX(x), NodeY(y) + squareSize_ * t, 0.0f});
    }
    return *slot;
}

int MeshGenerator::AddVertex(Vector3 position) {
    checked_.push_back(0);
    return surface_.AddVertex(position);
}

void MeshGenerator::AddTriangle(int a, int b, int c, bool mayBorderOutline) {
    surface_.AddTriangle(a, b, c);
    if (mayBorderOutline) {
        borderTriangles_.push_back(surface_.triangleCount() - 1);
    }
}

// Node x of width_ nodes, the grid centred on the origin. Written as one expression so that
// every build rounds the same way.
float MeshGenerator::NodeX(int x) const {
    return -width_ * squareSize_ / 2 + x * squareSize_ + squareSize_ / 2;
}

float MeshGenerator::NodeY(int y) const {
    return -height_ * squareSize_ / 2 + y * squareSize_ + squareSize_ / 2;
}

int* MeshGenerator::Slot(std::vector<int>& columns, int x, int y) {
    return &columns[static_cast<std::size_t>(x & 1) * height_ + y];
}

// ---- Outlines ------------------------------------------------------------------------------

// Lists, for every vertex that is not a full square's corner, the triangles that use it, in
// creation order. Full squares' triangles are left out: all their vertices are such corners,
// and those are never asked for their triangles.
void MeshGenerator::IndexOutlineTriangles() {
    const std::span<const int> triangles = surface_.triangles();
    const int vertexCount = surface_.vertexCount();
    triangleStarts_.assign(static_cast<std::size_t>(vertexCount) + 1, 0);
    for (const int t : borderTriangles_) {
        for (int j = 0; j < 3; ++j) {
            const int v = triangles[3 * t + j];
            triangleStarts_[v] += !checked_[v];
        }
    }
    int total = 0;
    for (int v = 0; v < vertexCount; ++v) {
        total += triangleStarts_[v];
        triangleStarts_[v] = total;
    }
    triangleStarts_[vertexCount] = total;
    triangleIndices_.resize(total);
    // Filled back to front, so each range ends up in creation order and each
    // triangleStarts_[v] moves from the end of v's range to its start.
    for (auto t = borderTriangles_.rbegin(); t != borderTriangles_.rend(); ++t) {
        for (int j = 0; j < 3; ++j) {
            const int v = triangles[3 * *t + j];
            if (!checked_[v]) {
                triangleIndices_[--triangleStarts_[v]] = *t;
            }
        }
    }
}

// Every vertex, lowest index first, that is unchecked and has an outline edge to an
// unchecked vertex starts an outline, which is followed until it runs out and then closed by
// repeating its first vertex.
void MeshGenerator::CalculateMeshOutlines() {
    const int vertexCount = surface_.vertexCount();
    for (int v = 0; v < vertexCount; ++v) {
        if (checked_[v]) {
            continue;
        }
        const int next = GetConnectedOutlineVertex(v);
        if (next < 0) {
            continue;
        }
        checked_[v] = 1;
        outlineVertices_.push_back(v);
        FollowOutline(next);
        outlineVertices_.push_back(v);
        outlineStarts_.push_back(static_cast<int>(outlineVertices_.size()));
    }
}

void MeshGenerator::FollowOutline(int vertex) {
    while (vertex >= 0) {
        outlineVertices_.push_back(vertex);
        checked_[vertex] = 1;
        vertex = GetConnectedOutlineVertex(vertex);
    }
}

// The first unchecked vertex, in the order of the triangles that use `vertex` and of their
// corners, that shares an outline edge with it; -1 when there is none.
int MeshGenerator::GetConnectedOutlineVertex(int vertex) const {
    const std::span<const int> triangles = surface_.triangles();
    for (const int t : TrianglesOf(vertex)) {
        for (int j = 0; j < 3; ++j) {
            const int other = triangles[3 * t + j];
            if (other != vertex && !checked_[other] && IsOutlineEdge(vertex, other)) {
                return other;
            }
        }
    }
    return -1;
}

// An edge used by exactly one triangle lies on the border of the sand.
bool MeshGenerator::IsOutlineEdge(int vertexA, int vertexB) const {
    const std::span<const int> triangles = surface_.triangles();
    int shared = 0;
    for (const int t : TrianglesOf(vertexA)) {
        const int* const corners = &triangles[3 * t];
        if (corners[0] == vertexB || corners[1] == vertexB || corners[2] == vertexB) {
            if (++shared > 1) {
                return false;
            }
        }
    }
    return shared == 1;
}

std::span<const int> MeshGenerator::TrianglesOf(int vertex) const {
    const int begin = triangleStarts_[vertex];
    return std::span<const int>(triangleIndices_)
        .subspan(begin, triangleStarts_[vertex + 1] - begin);
}

// ---- Walls and collider paths --------------------------------------------------------------

void MeshGenerator::CreateWallMesh() {
    const std::span<const Vector3> vertices = surface_.vertices();
    for (int i = 0; i < outlineCount(); ++i) {
        const std::span<const int> loop = outline(i);
        for (std::size_t j = 0; j + 1 < loop.size(); ++j) {
            const Vector3 from = vertices[loop[j]];
            AddWall(from, vertices[loop[j + 1]]);
            pathPoints_.push_back({from.x, from.y});
        }
    }
    walls_.RecalculateNormals();
    walls_.RecalculateBounds();
}

// One quad from the outline edge down to wallHeight_ along +z: the edge's two vertices, then
// the same two pushed back.
void MeshGenerator::AddWall(Vector3 from, Vector3 to) {
    const Vector3 depth{0.0f, 0.0f, wallHeight_};
    const int s = walls_.AddVertex(from);
    walls_.AddVertex(to);
    walls_.AddVertex(from + depth);
    walls_.AddVertex(to + depth);
    walls_.AddTriangle(s, s + 2, s + 3);
    walls_.AddTriangle(s + 3, s + 1, s);
}

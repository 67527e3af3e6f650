#pragma once
#include <span>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// The node values of one terrain region (0 empty .. 1 full sand) and where its nodes stand.
// The grid is centred on the region's position, exactly where the mesh builder puts its
// vertices, so a cut can compare world points with node positions directly. It needs no
// running engine: the region component carves through it, and so do the tools.
//
// Values are stored as the mesh builder reads them: node (x, y) at index x * height + y.
class RegionMap {
  public:
    RegionMap() = default;
    // All nodes 0. Negative sizes count as 0.
    RegionMap(int width, int height, float scale);

    // From the region's centre to node (0, 0), negated: ((width - 1) * scale / 2,
    // (height - 1) * scale / 2, -scale).
    static engine::Vector3 OffsetFor(int width, int height, float scale);

    int width() const { return width_; }
    int height() const { return height_; }
    float scale() const { return scale_; }
    engine::Vector3 offset() const { return offset_; }
    bool empty() const { return values_.empty(); }

    float operator()(int x, int y) const { return values_[Index(x, y)]; }
    float& operator()(int x, int y) { return values_[Index(x, y)]; }
    std::span<const float> values() const { return values_; }
    std::span<float> values() { return values_; }

    // A region as it starts: the outer ring of nodes empty, every other node full. The ring
    // is never solid, so every outline of the sand closes inside the region.
    void Fill();

    // World position of node (x, y) of a region centred at `centre`.
    engine::Vector2 NodePosition(engine::Vector2 centre, int x, int y) const;

    // Round cut around `point`: a node closer than `radius` drops to distance / radius unless
    // it already holds less, so a single cut leaves an empty centre rising linearly to full
    // sand at the rim. Only the nodes in the circle's bounding box are visited; the result is
    // the same as testing every node.
    void CutRound(engine::Vector2 centre, engine::Vector2 point, float radius);

    // Clears every node inside the quadrilateral a-b-c-d (corners in order round it, either
    // way), its border included.
    void CutQuadrilateral(engine::Vector2 centre, engine::Vector2 a, engine::Vector2 b,
                          engine::Vector2 c, engine::Vector2 d);
    // Clears every node whose world position `inside` accepts; every node is asked, in
    // storage order.
    template <class Inside>
    void ClearWhere(engine::Vector2 centre, Inside&& inside);

    // Whether p lies inside the quadrilateral a-b-c-d or on its border: p is on the same side
    // of all four edges (or on them). A point on the line through two corners but beyond the
    // edge between them is outside.
    static bool QuadrilateralContains(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                      engine::Vector2 d, engine::Vector2 p);

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
               static_cast<std::size_t>(y);
    }

    int width_ = 0;
    int height_ = 0;
    float scale_ = 1.0f;
    engine::Vector3 offset_;
    std::vector<float> values_;
};

template <class Inside>
void RegionMap::ClearWhere(engine::Vector2 centre, Inside&& inside) {
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            if (inside(NodePosition(centre, x, y))) {
                (*this)(x, y) = 0.0f;
            }
        }
    }
}

#pragma once
#include <box2d/b2_math.h>

#include <array>
#include <vector>

namespace engine {

// Cuts a simple polygon into triangles (ear clipping), for polygon colliders that must be solid
// all over: triggers and shapes on dynamic bodies. Buffers are kept between calls.
class Triangulator {
  public:
    using Triangle = std::array<b2Vec2, 3>;

    // Appends the triangles of the counter-clockwise polygon `loop` to `out`. Collinear and
    // degenerate corners are cut off without producing slivers; a self-crossing outline still
    // ends (some of it may be left uncovered).
    void Triangulate(const std::vector<b2Vec2>& loop, std::vector<Triangle>& out);

  private:
    bool IsEar(int prev, int at, int next) const;

    const std::vector<b2Vec2>* points_ = nullptr;
    std::vector<int> ring_;
};

}  // namespace engine

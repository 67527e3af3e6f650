#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// A square-celled grid over the x-z plane: which cells can be walked. Cell (0, 0) has its
// corner at `origin` (the grid's minimum x and z); x grows with the cell column, z with the row.
// Plain data, no engine objects: PathGrid fills it from colliders, GridPathfinder searches it.
class WalkableGrid {
  public:
    struct Cell {
        int x = 0;
        int z = 0;
        bool operator==(const Cell&) const = default;
    };

    WalkableGrid() = default;
    // Every cell walkable. Sizes below 1 give an empty grid.
    WalkableGrid(Vector2 origin, int width, int depth, float cellSize);

    int width() const { return width_; }
    int depth() const { return depth_; }
    float cellSize() const { return cellSize_; }
    Vector2 origin() const { return origin_; }
    bool empty() const { return width_ == 0 || depth_ == 0; }
    int cellCount() const { return width_ * depth_; }

    bool Contains(Cell c) const { return c.x >= 0 && c.z >= 0 && c.x < width_ && c.z < depth_; }
    // Cells outside the grid count as walkable open ground.
    bool IsWalkable(Cell c) const { return !Contains(c) || !blocked_[Index(c)]; }
    void SetBlocked(Cell c, bool blocked);
    void ClearBlocked();
    int BlockedCount() const;

    // The cell under a world point (x and z), possibly outside the grid; and the nearest cell
    // inside it.
    Cell CellAt(Vector3 world) const;
    Cell ClampedCellAt(Vector3 world) const;
    // The middle of a cell at height y.
    Vector3 CellCenter(Cell c, float y = 0.0f) const;
    // Grid units: a world point measured in cells from the origin (x, z).
    Vector2 ToGrid(Vector3 world) const;

    int Index(Cell c) const { return c.z * width_ + c.x; }
    Cell CellOf(int index) const { return {index % width_, index / width_}; }

  private:
    Vector2 origin_;
    int width_ = 0;
    int depth_ = 0;
    float cellSize_ = 1.0f;
    std::vector<std::uint8_t> blocked_;
};

}  // namespace engine

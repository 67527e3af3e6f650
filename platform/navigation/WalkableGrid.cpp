/*
 * Maps world positions on the x-z plane to cells of a row-major grid and keeps one blocked flag
 * per cell. ToGrid turns a point into fractional cell units, CellAt floors that to a cell, and
 * ClampedCellAt pulls the cell inside the bounds. SetBlocked ignores cells outside the grid. An
 * origin x of -50 with cells of 1 puts x = -49.5 in column 0.
 */
#include "platform/navigation/WalkableGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A grid coordinate as a whole cell number; far-away and non-finite values stay far outside
// the grid instead of overflowing the conversion.
int WholeCell(float g) {
    constexpr float kFar = 1 << 24;
    if (std::isnan(g)) {
        return -(1 << 24);
    }
    // Floor, not a plain cast, which truncates toward zero: -0.25 must become cell -1, outside the
    // grid, and not cell 0.
    return static_cast<int>(std::floor(std::clamp(g, -kFar, kFar)));
}
}  // namespace

WalkableGrid::WalkableGrid(Vector2 origin, int width, int depth, float cellSize)
    : origin_(origin), cellSize_(cellSize) {
    if (width >= 1 && depth >= 1 && cellSize > 0.0f) {
        width_ = width;
        depth_ = depth;
        blocked_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(depth), 0);
    }
}

void WalkableGrid::SetBlocked(Cell c, bool blocked) {
    if (Contains(c)) {
        blocked_[Index(c)] = blocked ? 1 : 0;
    }
}

void WalkableGrid::ClearBlocked() {
    std::fill(blocked_.begin(), blocked_.end(), 0);
}

int WalkableGrid::BlockedCount() const {
    return static_cast<int>(std::count(blocked_.begin(), blocked_.end(), 1));
}

Vector2 WalkableGrid::ToGrid(Vector3 world) const {
    return {(world.x - origin_.x) / cellSize_, (world.z - origin_.y) / cellSize_};
}

WalkableGrid::Cell WalkableGrid::CellAt(Vector3 world) const {
    const Vector2 g = ToGrid(world);
    return {WholeCell(g.x), WholeCell(g.y)};
}

WalkableGrid::Cell WalkableGrid::ClampedCellAt(Vector3 world) const {
    const Cell c = CellAt(world);
    // On an empty grid both limits are 0, so the result is cell (0, 0), which Contains still
    // rejects.
    return {std::clamp(c.x, 0, std::max(0, width_ - 1)),
            std::clamp(c.z, 0, std::max(0, depth_ - 1))};
}

Vector3 WalkableGrid::CellCenter(Cell c, float y) const {
    return {origin_.x + (static_cast<float>(c.x) + 0.5f) * cellSize_, y,
            origin_.y + (static_cast<float>(c.z) + 0.5f) * cellSize_};
}

}  // namespace engine

/*
 * Plans a route over free and blocked cells and reduces it to straight legs. FindPath snaps both
 * points to walkable cells, lets Search fill the parent links, follows these back from the cell
 * Search reports, and hands the cell list to PullTight, which asks Clear how far each leg can
 * reach. The links belong to the latest Search, so they must be read before another starts.
 * Per-cell buffers are reused, and search numbers tell current entries from leftovers.
 */
#include "platform/navigation/GridPathfinder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace engine {

namespace {

constexpr float kDiagonal = 1.41421356f;
// Straight steps come before diagonal ones. A parent is replaced only for a strictly lower cost,
// so this order helps decide which of several equally cheap routes is found.
constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The cheapest cost between two cells with straight and diagonal steps (octile distance).
float Octile(WalkableGrid::Cell a, WalkableGrid::Cell b) {
    const int dx = std::abs(a.x - b.x);
    const int dz = std::abs(a.z - b.z);
    // Diagonals cover the shorter axis and straight steps the rest: 3 columns and 1 row cost 3 +
    // 0.414 = 3.414, the same as two straight steps and one diagonal. Walls can only lengthen a
    // route, so apart from rounding this never overestimates.
    return static_cast<float>(std::max(dx, dz)) +
           (kDiagonal - 1.0f) * static_cast<float>(std::min(dx, dz));
}

// Cells outside the grid count as free here, whereas Search refuses to step on them.
bool BlockedInside(const WalkableGrid& grid, WalkableGrid::Cell c) {
    return grid.Contains(c) && !grid.IsWalkable(c);
}

// Cuts the segment a→b to the rectangle [0, w] × [0, d] (Liang–Barsky); false when it misses.
bool ClipToGrid(Vector2& a, Vector2& b, float w, float d) {
    float t0 = 0.0f, t1 = 1.0f;
    const Vector2 delta = b - a;
    // Each p and q pair stands for one side of the rectangle, and the point at t is within that
    // side while p * t <= q. A negative p means the segment enters there and raises t0; a positive
    // p means it leaves and lowers t1.
    const float p[4] = {-delta.x, delta.x, -delta.y, delta.y};
    const float q[4] = {a.x, w - a.x, a.y, d - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so there is no crossing to divide for: it lies
        // wholly beyond the side or is not limited by it.
        if (p[i] == 0.0f) {
            if (q[i] < 0.0f) {
                return false;
            }
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0.0f) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    // Both ends are measured from the old start, so it is saved before a is overwritten. With w =
    // d = 2, the segment (-1, 1) to (3, 1) gets t0 = 0.25 and t1 = 0.75, which cuts it to (0, 1)
    // and (2, 1).
    const Vector2 start = a;
    a = start + delta * t0;
    b = start + delta * t1;
    return true;
}

}  // namespace

// Visits the cells under the segment in order, from one border crossing to the next, and stops at
// the first blocked one. It works in grid units, where a cell is 1 wide and the y of a Vector2
// holds the z direction.
bool GridPathfinder::Clear(const WalkableGrid& grid, Vector3 from, Vector3 to) {
    if (grid.empty()) {
        return true;
    }
    Vector2 a = grid.ToGrid(from);
    Vector2 b = grid.ToGrid(to);
    const float w = static_cast<float>(grid.width());
    const float d = static_cast<float>(grid.depth());
    if (!ClipToGrid(a, b, w, d)) {
        return true;
    }
    // Points on the far edges belong to the last row or column.
    const auto cellOf = [&](Vector2 g) {
        return Cell{std::clamp(static_cast<int>(std::floor(g.x)), 0, grid.width() - 1),
                    std::clamp(static_cast<int>(std::floor(g.y)), 0, grid.depth() - 1)};
    };
    Cell c = cellOf(a);
    const Cell end = cellOf(b);
    // The loop below tests only the cells it moves into, so the first one is tested here.
    if (BlockedInside(grid, c)) {
        return false;
    }
    const Vector2 delta = b - a;
    const int stepX = delta.x > 0.0f ? 1 : (delta.x < 0.0f ? -1 : 0);
    const int stepZ = delta.y > 0.0f ? 1 : (delta.y < 0.0f ? -1 : 0);
    constexpr float kNever = std::numeric_limits<float>::infinity();
    const float spanX = std::fabs(delta.x);
    const float spanZ = std::fabs(delta.y);
    // nextX and nextZ hold the fraction of the segment at which the next border on that axis is
    // crossed. From x = 0.5 to x = 2.5 the first crossing is at 0.5 / 2 = 0.25 and the others
    // follow every 0.5, so the next is at 0.75. An axis without movement gets infinity and is
    // never due first.
    float nextX = stepX == 0 ? kNever
                             : (stepX > 0 ? static_cast<float>(c.x + 1) - a.x
                                          : a.x - static_cast<float>(c.x)) /
                                   spanX;
    float nextZ = stepZ == 0 ? kNever
                             : (stepZ > 0 ? static_cast<float>(c.z + 1) - a.y
                                          : a.y - static_cast<float>(c.z)) /
                                   spanZ;
    const float everyX = stepX == 0 ? kNever : 1.0f / spanX;
    const float everyZ = stepZ == 0 ? kNever : 1.0f / spanZ;
    constexpr float kCorner = 1e-6f;
    // Each step moves one cell nearer to the end; the bound only guards against rounding.
    int budget = std::abs(end.x - c.x) + std::abs(end.z - c.z) + 2;
    while (!(c == end) && budget-- > 0) {
        if (std::fabs(nextX - nextZ) < kCorner) {
            // Exactly through a corner: no squeezing between two blocked cells, nor past one.
            if (BlockedInside(grid, {c.x + stepX, c.z}) ||
                BlockedInside(grid, {c.x, c.z + stepZ})) {
                return false;
            }
            c = {c.x + stepX, c.z + stepZ};
            nextX += everyX;
            nextZ += everyZ;
        } else if (nextX < nextZ) {
            c.x += stepX;
            nextX += everyX;
        } else {
            c.z += stepZ;
            nextZ += everyZ;
        }
        if (BlockedInside(grid, c)) {
            return false;
        }
    }
    return true;
}

int GridPathfinder::NearestWalkable(const WalkableGrid& grid, Vector3 point) {
    const Cell centre = grid.ClampedCellAt(point);
    if (grid.IsWalkable(centre)) {
        return grid.Index(centre);
    }
    const Vector2 g = grid.ToGrid(point);
    // The centre is clamped into the grid, so rings up to the longer side reach every cell.
    const int rings = std::max(grid.width(), grid.depth());
    for (int r = 1; r <= rings; ++r) {
        int best = -1;
        float bestDistance = std::numeric_limits<float>::infinity();
        const auto consider = [&](Cell c) {
            if (!grid.Contains(c) || !grid.IsWalkable(c)) {
                return;
            }
            const Vector2 middle{static_cast<float>(c.x) + 0.5f, static_cast<float>(c.z) + 0.5f};
            // Distances are taken from the point itself, not from the middle of its cell, so they
            // can separate cells of the same ring. The comparison is strict: on a tie the cell
            // considered first stays.
            const float distance = (middle - g).sqrMagnitude();
            if (distance < bestDistance) {
                bestDistance = distance;
                best = grid.Index(c);
            }
        };
        for (int dx = -r; dx <= r; ++dx) {
            consider({centre.x + dx, centre.z - r});
            consider({centre.x + dx, centre.z + r});
        }
        // The corners were covered by the two rows above, so the columns leave them out. Ring 1 is
        // 6 cells from the rows and 2 from here.
        for (int dz = -r + 1; dz <= r - 1; ++dz) {
            consider({centre.x - r, centre.z + dz});
            consider({centre.x + r, centre.z + dz});
        }
        if (best >= 0) {
            return best;
        }
    }
    return -1;
}

// Expands cells in order of estimated total cost until the goal comes off the heap. On success end
// is the goal; otherwise it is the expanded cell with the lowest heuristic. Either way the parent
// links lead from end back to start.
bool GridPathfinder::Search(const WalkableGrid& grid, int start, int goal, int& end,
                            int& expanded) {
    const auto count = static_cast<std::size_t>(grid.cellCount());
    // Growing resets all marks to 0 and the counter with them. The increment below makes the first
    // search number 1, so 0 means that no search has touched the cell.
    if (cost_.size() < count) {
        cost_.resize(count);
        parent_.resize(count);
        seen_.assign(count, 0);
        closed_.assign(count, 0);
        search_ = 0;
    }
    if (++search_ == 0) {  // the counter wrapped: old marks would read as this search's
        std::fill(seen_.begin(), seen_.end(), 0);
        std::fill(closed_.begin(), closed_.end(), 0);
        search_ = 1;
    }
    const Cell goalCell = grid.CellOf(goal);
    const auto heuristic = [&](int index) { return Octile(grid.CellOf(index), goalCell); };
    // A min-heap on (estimate, heuristic, cell index): among equal estimates the cell nearer the
    // goal goes first (far fewer cells are opened on open ground), then the lower index, so
    // searches repeat exactly.
    const auto later = std::greater<Open>();
    open_.clear();
    cost_[start] = 0.0f;
    parent_[start] = -1;
    seen_[start] = search_;
    open_.push_back({heuristic(start), heuristic(start), start});
    int best = start;
    float bestEstimate = heuristic(start);
    expanded = 0;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), later);
        const int index = open_.back().index;
        open_.pop_back();
        // A cheaper route to a cell pushes a second entry instead of changing the first, so an
        // outdated entry can surface after the cell was expanded.
        if (closed_[index] == search_) {
            continue;
        }
        closed_[index] = search_;
        ++expanded;
        if (index == goal) {
            end = goal;
            return true;
        }
        if (const float estimate = heuristic(index); estimate < bestEstimate) {
            bestEstimate = estimate;
            best = index;
        }
        const Cell cell = grid.CellOf(index);
        for (const auto& step : kSteps) {
            const Cell next{cell.x + step[0], cell.z + step[1]};
            if (!grid.Contains(next) || !grid.IsWalkable(next)) {
                continue;
            }
            const bool diagonal = step[0] != 0 && step[1] != 0;
            // Both cells beside the step lie in the grid whenever next does, since each takes one
            // coordinate from cell and one from next.
            if (diagonal && (!grid.IsWalkable({cell.x + step[0], cell.z}) ||
                             !grid.IsWalkable({cell.x, cell.z + step[1]}))) {
                continue;
            }
            const int n = grid.Index(next);
            if (closed_[n] == search_) {
                continue;
            }
            const float cost = cost_[index] + (diagonal ? kDiagonal : 1.0f);
            // cost_ may still hold a number from an earlier search, so it is compared only when
            // the cell carries this search's mark.
            if (seen_[n] != search_ || cost < cost_[n]) {
                seen_[n] = search_;
                cost_[n] = cost;
                parent_[n] = index;
                const float remaining = Octile(next, goalCell);
                open_.push_back({cost + remaining, remaining, n});
                std::push_heap(open_.begin(), open_.end(), later);
            }
        }
    }
    end = best;
    return false;
}

void GridPathfinder::PullTight(const WalkableGrid& grid, Vector3 from,
                               const std::vector<int>& cells, Vector3 last, float y,
                               std::vector<Vector3>& out) const {
    // The candidates: the middles of the cells after the start cell, the last cell replaced by
    // the end point (which lies in it).
    const std::size_t count = cells.empty() ? 1 : cells.size() - 1;
    const auto candidate = [&](std::size_t i) {
        return i + 1 >= count ? last : grid.CellCenter(grid.CellOf(cells[i + 1]), y);
    };
    Vector3 anchor = from;
    std::size_t i = 0;
    while (i < count) {
        std::size_t j = i;
        // Candidate i is accepted without a test, so each round adds a waypoint and moves on. If
        // candidates 0 and 1 are visible from the anchor but 2 is not, 1 becomes the waypoint and
        // the next round starts at 2.
        while (j + 1 < count && Clear(grid, anchor, candidate(j + 1))) {
            ++j;
        }
        anchor = candidate(j);
        out.push_back(anchor);
        i = j + 1;
    }
}

GridPathfinder::Result GridPathfinder::FindPath(const WalkableGrid& grid, Vector3 from,
                                                Vector3 to) {
    Result result;
    if (!Finite(from) || !Finite(to)) {
        return result;
    }
    if (grid.empty()) {
        result.waypoints.push_back(to);
        result.reachedGoal = true;
        return result;
    }
    const int start = NearestWalkable(grid, from);
    const int goal = NearestWalkable(grid, to);
    if (start < 0 || goal < 0) {
        return result;  // nothing of the grid can be walked
    }
    int end = start;
    const bool reached = Search(grid, start, goal, end, result.expanded);
    cells_.clear();
    // The start cell has parent -1, which ends the walk. The cells come out last to first and are
    // reversed below.
    for (int at = end; at >= 0; at = parent_[at]) {
        cells_.push_back(at);
    }
    std::reverse(cells_.begin(), cells_.end());
    // Search aims at the snapped cell, so it can succeed while the requested point itself is
    // blocked. In that case the path ends at the middle of the snapped cell and does not count as
    // reaching the goal.
    const bool goalWalkable = grid.IsWalkable(grid.CellAt(to));
    result.reachedGoal = reached && goalWalkable;
    const Vector3 last = result.reachedGoal ? to : grid.CellCenter(grid.CellOf(end), to.y);
    PullTight(grid, from, cells_, last, to.y, result.waypoints);
    return result;
}

}  // namespace engine

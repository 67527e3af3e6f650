#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/WalkableGrid.h"

namespace engine {

// A* over the eight neighbours of a WalkableGrid's cells: straight steps cost 1, diagonal ones
// √2, and a diagonal step never squeezes between two blocked cells (both cells beside it must
// be walkable). The found cell path is then pulled tight: a waypoint is kept only where the
// straight line from the previous one would cross a blocked cell.
//
// Start and goal are world points. A point on a blocked cell (or outside the grid) plans from
// the nearest walkable cell. When the goal cannot be reached the path ends at the reachable
// cell nearest to it. The last waypoint is the goal point itself whenever the goal stands on
// walkable ground (or off the grid), so a follower arrives exactly where it was sent.
//
// Search buffers are kept between searches (no allocation once they have grown); one finder
// serves one thread.
class GridPathfinder {
  public:
    struct Result {
        std::vector<Vector3> waypoints;  // after the start point; y = the goal's height
        bool reachedGoal = false;        // false: it ends at the nearest reachable cell
        int expanded = 0;                // cells taken from the open list (diagnostics)
    };

    Result FindPath(const WalkableGrid& grid, Vector3 from, Vector3 to);

    // Whether the straight segment between two world points crosses only walkable cells
    // (cells outside the grid count as walkable; passing exactly through a corner needs both
    // cells beside it).
    static bool Clear(const WalkableGrid& grid, Vector3 from, Vector3 to);

  private:
    using Cell = WalkableGrid::Cell;

    // The walkable cell nearest to a point, searching outward ring by ring; none (−1) when the
    // whole grid is blocked.
    static int NearestWalkable(const WalkableGrid& grid, Vector3 point);
    bool Search(const WalkableGrid& grid, int start, int goal, int& end, int& expanded);
    void PullTight(const WalkableGrid& grid, Vector3 from, const std::vector<int>& cells,
                   Vector3 last, float y, std::vector<Vector3>& out) const;

    std::vector<float> cost_;
    std::vector<int> parent_;
    std::vector<std::uint32_t> seen_;    // search number in which the cell got a cost
    std::vector<std::uint32_t> closed_;  // search number in which the cell was expanded
    std::uint32_t search_ = 0;
    struct Open {
        float estimate;   // cost so far + the heuristic
        float remaining;  // the heuristic: equal estimates go to the cell nearer the goal
        int index;
        bool operator>(const Open& o) const {
            if (estimate != o.estimate) {
                return estimate > o.estimate;
            }
            if (remaining != o.remaining) {
                return remaining > o.remaining;
            }
            return index > o.index;
        }
    };
    std::vector<Open> open_;
    std::vector<int> cells_;
};

}  // namespace engine

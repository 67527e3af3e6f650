#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/GridPathfinder.h"
#include "platform/navigation/WalkableGrid.h"

namespace engine {

class Collider;

// The walkable ground of a scene: a grid of `width` × `depth` square cells of `nodeSize` over
// the x-z plane, centred on `center`. Nothing is blocked until `Scan()` marks the cells whose
// slab (from center.y up to center.y + `scanHeight`) touches a 3D collider present at that
// moment: active, enabled, not a trigger, not moved by a rigidbody, on a layer of
// `obstacleLayers`, grown by `padding` in x and z. Colliders that appear or vanish later do not
// change the grid until the next scan, so a scene may show obstacle footprints only while it
// scans. Paths are asked for with `FindPath` (A* over 8 neighbours, see GridPathfinder).
class PathGrid : public Component {
  public:
    static constexpr int kMaxCells = 1 << 20;

    Vector3 center;
    int width = 100;
    int depth = 100;
    float nodeSize = 1.0f;
    float scanHeight = 2.0f;
    float padding = 0.0f;
    int obstacleLayers = -1;

    PathGrid() = default;
    // A copy scans for itself.
    PathGrid(const PathGrid& other);

    // Rebuilds the grid from the settings and the colliders present now. Bad settings (sizes
    // below 1, more than kMaxCells cells, a cell size that is not above 0) log an error and
    // leave an empty grid, over which paths are straight lines.
    void Scan();
    // Counts the scans; followers re-plan when it changes.
    std::uint64_t version() const { return version_; }
    bool scanned() const { return version_ > 0; }
    const WalkableGrid& grid() const { return grid_; }

    // Waypoints from `from` to `to` (see GridPathfinder); before the first scan a straight line.
    GridPathfinder::Result FindPath(Vector3 from, Vector3 to);

    std::string typeName() const override { return "PathGrid"; }

  private:
    bool SettingsValid() const;
    void MarkFootprint(const Collider& collider);

    WalkableGrid grid_;
    GridPathfinder finder_;
    std::uint64_t version_ = 0;
};

}  // namespace engine

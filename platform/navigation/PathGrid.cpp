/*
 * Turns the colliders of the running scenes into a grid of free and blocked cells and answers path
 * requests on it. Scan builds a fresh grid centred on the component and passes each suitable
 * collider to MarkFootprint, which blocks the cells it touches. FindPath reads the result of the
 * last Scan, so later collider changes have no effect until the next one.
 */
#include "platform/navigation/PathGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/Shape3D.h"

namespace engine {

PathGrid::PathGrid(const PathGrid& other)
    : Component(other),
      center(other.center),
      width(other.width),
      depth(other.depth),
      nodeSize(other.nodeSize),
      scanHeight(other.scanHeight),
      padding(other.padding),
      obstacleLayers(other.obstacleLayers) {}

bool PathGrid::SettingsValid() const {
    // The product is formed in long long because two large ints could overflow before the
    // comparison: 100000 x 100000 is 10,000,000,000.
    return width >= 1 && depth >= 1 && static_cast<long long>(width) * depth <= kMaxCells &&
           std::isfinite(nodeSize) && nodeSize > 0.0f && std::isfinite(scanHeight) &&
           std::isfinite(padding) && std::isfinite(center.x) && std::isfinite(center.y) &&
           std::isfinite(center.z);
}

void PathGrid::Scan() {
    // Raised before the settings are checked, so agents that planned on this grid also notice a
    // scan that fails.
    ++version_;
    if (!SettingsValid()) {
        Debug::LogError(ToString() + ": cannot scan a grid of " + std::to_string(width) + " x " +
                        std::to_string(depth) + " cells of " + std::to_string(nodeSize) +
                        " (at most " + std::to_string(kMaxCells) + " cells, size above 0)");
        grid_ = WalkableGrid();
        return;
    }
    // The grid starts half its size before the centre: 10 cells of size 1 around x = 0 begin at
    // -5.
    const Vector2 origin{center.x - 0.5f * nodeSize * static_cast<float>(width),
                         center.z - 0.5f * nodeSize * static_cast<float>(depth)};
    grid_ = WalkableGrid(origin, width, depth, nodeSize);
    Runtime::Current().ForEachRoot([this](GameObject& root) {
        root.VisitPreOrder([this](GameObject& go) {
            if (!go.activeInHierarchy()) {
                return false;
            }
            for (const Collider* collider : go.GetComponents<Collider>()) {
                // Present means switched on, whether or not the physics world has taken it in
                // yet (a scan from an OnEnable that runs before the footprints' own).
                if (collider->enabled() && !collider->isTrigger() &&
                    !collider->attachedRigidbody() &&
                    LayerMatrix::InMask(go.layer(), obstacleLayers)) {
                    MarkFootprint(*collider);
                }
            }
            return true;
        });
    });
}

// Tests the collider's shape against a box around each nearby cell, widened by padding. Cells are
// only ever blocked here, never freed, so the order of the colliders does not matter.
void PathGrid::MarkFootprint(const Collider& collider) {
    const Shape3D shape = collider.WorldShape();
    const Bounds bounds = shape.bounds();
    const float low = center.y;
    // A negative scanHeight counts as 0, which keeps high from falling below low.
    const float high = center.y + std::max(scanHeight, 0.0f);
    if (bounds.max().y < low || bounds.min().y > high) {
        return;
    }
    // A footprint whose edge lies exactly on a cell border leaves the cell beyond it free.
    const float half = 0.5f * nodeSize * (1.0f - 1e-3f);
    // Reaches as far as the probe box does, so the range below takes in each cell whose box could
    // touch the bounds. With cells of size 1 and a footprint from x = 2 to 3 in grid units,
    // padding 0.5 gives a reach of 0.9995 and blocks columns 1 to 3; without padding only column 2
    // is blocked.
    const Vector3 reach{half + padding, 0.0f, half + padding};
    const WalkableGrid::Cell first = grid_.ClampedCellAt(bounds.min() - reach);
    const WalkableGrid::Cell last = grid_.ClampedCellAt(bounds.max() + reach);
    const Vector3 slab{half + padding, 0.5f * (high - low), half + padding};
    for (int z = first.z; z <= last.z; ++z) {
        for (int x = first.x; x <= last.x; ++x) {
            const WalkableGrid::Cell cell{x, z};
            // Another collider has already blocked this cell, so the overlap test can be spared.
            if (!grid_.IsWalkable(cell)) {
                continue;
            }
            const Shape3D probe = Shape3D::Box(grid_.CellCenter(cell, 0.5f * (low + high)),
                                               Quaternion::identity(), slab);
            if (Shape3D::Overlap(probe, shape)) {
                grid_.SetBlocked(cell, true);
            }
        }
    }
}

GridPathfinder::Result PathGrid::FindPath(Vector3 from, Vector3 to) {
    return finder_.FindPath(grid_, from, to);
}

}  // namespace engine

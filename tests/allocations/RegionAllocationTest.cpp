// The player's cutter rebuilds every region near the finger on every frame of a drag: once the
// region's working storage (its builder's lists and its collider's paths) has grown to the
// largest build seen, a cut and rebuild must not touch the heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Debug.h"
#include "tests/allocations/AllocationCounter.h"
#include "tests/levels/terrain/TerrainFixture.h"
#include "tests/support/TerrainTestGrid.h"

using engine::Vector2;
using engine::Vector3;
using terraintest::TerrainTest;

namespace {

class RegionAllocationTest : public TerrainTest {};

TEST_F(RegionAllocationTest, CutsAfterWarmUpDoNotAllocate) {
    RegionGenerator* region =
        StartedRegion({.width = 64, .height = 64, .scale = 0.1f, .collider = true});
    const TerrainTestGrid carved = TerrainTestGrid::CarvedRegion(64, 64, 5);
    std::copy(carved.map().begin(), carved.map().end(), region->map.values().begin());

    // A drag across the region that splits and joins outlines as it goes, a cut outside the
    // region, and a stamp's rectangle (with its per-node log lines switched off).
    const auto cutAll = [&] {
        for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
            region->Cut(Vector3{x, 0.8f * x, 0.0f}, 0.6f);
        }
        region->Cut(Vector3{40.0f, 0.0f, 0.0f}, 1.0f);
        region->Cut(Vector2{-1.0f, -2.0f}, Vector2{-0.5f, -2.0f}, Vector2{-0.5f, -2.6f},
                    Vector2{-1.0f, -2.6f});
    };
    engine::Debug::SetEnabled(false);
    cutAll();
    const std::vector<float> warm(region->map.values().begin(), region->map.values().end());
    std::copy(carved.map().begin(), carved.map().end(), region->map.values().begin());

    std::size_t allocations = 0;
    {
        const AllocationCounter counter;
        cutAll();
        allocations = counter.count();
    }
    engine::Debug::SetEnabled(true);
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(std::vector<float>(region->map.values().begin(), region->map.values().end()), warm);
    EXPECT_GT(region->wallCollider->pathCount(), 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "levels/terrain/MeshGenerator.h"
#include "tests/allocations/AllocationCounter.h"
#include "tests/support/TerrainTestGrid.h"

// The player's cutter rebuilds a region every frame of a drag; once the working lists have
// grown to the largest build seen, a rebuild must not touch the heap.
TEST(MeshGeneratorAllocationTest, RebuildsAfterWarmUpDoNotAllocate) {
    const std::vector<TerrainTestGrid> grids = {
        TerrainTestGrid::CarvedRegion(64, 64, 1), TerrainTestGrid::CarvedRegion(64, 64, 2),
        TerrainTestGrid::Region(64, 64),          TerrainTestGrid::CarvedRegion(128, 32, 3),
        TerrainTestGrid::CarvedRegion(16, 16, 4),
    };
    MeshGenerator generator;
    for (const TerrainTestGrid& grid : grids) {
        generator.GenerateMesh(grid.map(), grid.width(), grid.height(), 0.1f);
    }

    const AllocationCounter counter;
    for (int round = 0; round < 2; ++round) {
        for (const TerrainTestGrid& grid : grids) {
            generator.GenerateMesh(grid.map(), grid.width(), grid.height(), 0.1f);
        }
    }
    EXPECT_EQ(counter.count(), 0u);
}

TEST(MeshGeneratorAllocationTest, CounterSeesAllocations) {
    const AllocationCounter counter;
    MeshGenerator generator;
    const TerrainTestGrid grid = TerrainTestGrid::Region(8, 8);
    generator.GenerateMesh(grid.map(), grid.width(), grid.height(), 1.0f);
    EXPECT_GT(counter.count(), 0u);
}

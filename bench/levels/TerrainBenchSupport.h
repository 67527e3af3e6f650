#pragma once
// Shared by the terrain benchmarks: the floor they are compared with, and a steady timer for
// measuring ratios side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <span>
#include <vector>

#include "levels/terrain/MeshGenerator.h"
#include "tests/support/TerrainTestGrid.h"

namespace terrainbench {

// The floor: read every node once per square and work out the square's configuration.
inline void ClassifySquares(const TerrainTestGrid& grid, std::vector<unsigned char>& cases) {
    const std::span<const float> map = grid.map();
    const int width = grid.width();
    const int height = grid.height();
    const float iso = MeshGenerator::isoLevel;
    for (int x = 0; x + 1 < width; ++x) {
        const float* left = &map[static_cast<std::size_t>(x) * height];
        const float* right = left + height;
        unsigned char* out = &cases[static_cast<std::size_t>(x) * (height - 1)];
        for (int y = 0; y + 1 < height; ++y) {
            out[y] =
                static_cast<unsigned char>((left[y + 1] >= iso) * 8 + (right[y + 1] >= iso) * 4 +
                                           (right[y] >= iso) * 2 + (left[y] >= iso));
        }
    }
}

// Time of one run, from a batch of at least 2 ms.
template <typename Run>
double NanosecondsPerRun(Run&& run) {
    using Clock = std::chrono::steady_clock;
    for (long repeats = 1;; repeats *= 2) {
        const auto start = Clock::now();
        for (long i = 0; i < repeats; ++i) {
            run();
        }
        const double elapsed =
            std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        if (elapsed >= 2e6) {
            return elapsed / static_cast<double>(repeats);
        }
    }
}

}  // namespace terrainbench

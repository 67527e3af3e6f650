#pragma once
// Shared by the terrain benchmarks: the floor they are compared with, and a steady timer for
// measuring ratios side by side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <span>
#include <string>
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

// The two grids every terrain benchmark runs on.
struct GridSize {
    int width;
    int height;
};
inline constexpr std::array<GridSize, 2> kGrids = {{{64, 64}, {128, 32}}};

inline void SetGridLabel(benchmark::State& state, int gridIndex) {
    state.SetLabel(std::to_string(kGrids[gridIndex].width) + "x" +
                   std::to_string(kGrids[gridIndex].height));
}

// The work under test against the floor below it and the naive reference above it.
struct Ratios {
    double workOverBare;
    double naiveOverWork;
};

// Best of five side-by-side timings, so the ratios compare runs under the same machine load.
template <typename Bare, typename Work, typename Naive>
Ratios MeasureRatios(Bare&& bare, Work&& work, Naive&& naive) {
    double bareNs = std::numeric_limits<double>::infinity();
    double workNs = bareNs;
    double naiveNs = bareNs;
    for (int round = 0; round < 5; ++round) {
        bareNs = std::min(bareNs, NanosecondsPerRun(bare));
        workNs = std::min(workNs, NanosecondsPerRun(work));
        naiveNs = std::min(naiveNs, NanosecondsPerRun(naive));
    }
    return Ratios{workNs / bareNs, naiveNs / workNs};
}

}  // namespace terrainbench

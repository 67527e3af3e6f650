// Cost of rebuilding a terrain region, which the player's cutter does every frame of a drag.
//
//   Bare:  one marching-squares pass that only classifies each square (the floor).
//   Full:  MeshGenerator::GenerateMesh (surface with normals and bounds, outlines, walls,
//          collider paths).
//   Naive: the step-by-step reference build with per-build node objects, a map of triangle
//          lists and a hash set.
//
// Full and Naive carry the ratios full/bare and naive/full as counters. They are measured
// side by side when a grid is first benchmarked, so that they do not depend on which
// benchmarks a filter selects: several rounds, each timing the three builds in turn in their
// own tight loops, and the fastest round of each build counts, which keeps other load on the
// machine out of the ratio as far as possible.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "bench/levels/TerrainBenchSupport.h"
#include "levels/terrain/MeshGenerator.h"
#include "tests/support/NaiveMeshGenerator.h"
#include "tests/support/TerrainTestGrid.h"

namespace {

using terrainbench::ClassifySquares;
using terrainbench::NanosecondsPerRun;

constexpr float kSquareSize = 0.1f;
// A channel from the top edge and three separate holes on both grids: four outlines each.
constexpr unsigned kCarveSeed = 12;

struct GridSize {
    int width;
    int height;
};

constexpr std::array<GridSize, 2> kGrids = {{{64, 64}, {128, 32}}};

const TerrainTestGrid& CarvedGrid(int index) {
    static const std::array<TerrainTestGrid, 2> grids = {
        TerrainTestGrid::CarvedRegion(kGrids[0].width, kGrids[0].height, kCarveSeed),
        TerrainTestGrid::CarvedRegion(kGrids[1].width, kGrids[1].height, kCarveSeed),
    };
    return grids.at(index);
}

class Builders {
  public:
    explicit Builders(const TerrainTestGrid& grid)
        : grid_(grid), cases_(static_cast<std::size_t>(grid.width() - 1) * (grid.height() - 1)) {}

    void Bare() {
        ClassifySquares(grid_, cases_);
        benchmark::DoNotOptimize(cases_.data());
        benchmark::ClobberMemory();
    }
    void Full() {
        full_.GenerateMesh(grid_.map(), grid_.width(), grid_.height(), kSquareSize);
        benchmark::DoNotOptimize(full_.pathCount());
    }
    void Naive() {
        NaiveMeshGenerator naive;
        naive.GenerateMesh(grid_.map(), grid_.width(), grid_.height(), kSquareSize);
        benchmark::DoNotOptimize(naive.colliderPaths().size());
    }
    const MeshGenerator& full() const { return full_; }

  private:
    const TerrainTestGrid& grid_;
    std::vector<unsigned char> cases_;
    MeshGenerator full_;
};

struct Ratios {
    double fullOverBare;
    double naiveOverFull;
};

const Ratios& RatiosFor(int gridIndex) {
    static std::map<int, Ratios> measured;
    const auto known = measured.find(gridIndex);
    if (known != measured.end()) {
        return known->second;
    }
    Builders builders(CarvedGrid(gridIndex));
    double bare = std::numeric_limits<double>::infinity();
    double full = bare;
    double naive = bare;
    for (int round = 0; round < 5; ++round) {
        bare = std::min(bare, NanosecondsPerRun([&] { builders.Bare(); }));
        full = std::min(full, NanosecondsPerRun([&] { builders.Full(); }));
        naive = std::min(naive, NanosecondsPerRun([&] { builders.Naive(); }));
    }
    return measured[gridIndex] = Ratios{full / bare, naive / full};
}

void SetLabel(benchmark::State& state, int gridIndex) {
    state.SetLabel(std::to_string(kGrids[gridIndex].width) + "x" +
                   std::to_string(kGrids[gridIndex].height));
}

void BM_TerrainBarePass(benchmark::State& state) {
    const int grid = static_cast<int>(state.range(0));
    Builders builders(CarvedGrid(grid));
    for (auto _ : state) {
        builders.Bare();
    }
    SetLabel(state, grid);
}

void BM_TerrainFullBuild(benchmark::State& state) {
    const int grid = static_cast<int>(state.range(0));
    Builders builders(CarvedGrid(grid));
    for (auto _ : state) {
        builders.Full();
    }
    SetLabel(state, grid);
    state.counters["full/bare"] = RatiosFor(grid).fullOverBare;
    state.counters["vertices"] = static_cast<double>(builders.full().vertices().size());
    state.counters["outlines"] = builders.full().outlineCount();
}

void BM_TerrainNaiveBuild(benchmark::State& state) {
    const int grid = static_cast<int>(state.range(0));
    Builders builders(CarvedGrid(grid));
    for (auto _ : state) {
        builders.Naive();
    }
    SetLabel(state, grid);
    state.counters["naive/full"] = RatiosFor(grid).naiveOverFull;
}

}  // namespace

BENCHMARK(BM_TerrainBarePass)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerrainFullBuild)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TerrainNaiveBuild)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

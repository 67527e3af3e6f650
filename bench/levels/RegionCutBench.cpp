// Cost of one cut of a terrain region during a drag, which the player's cutter pays for every
// region near the finger on every frame.
//
//   Bare:     one marching-squares pass that only classifies each square (the floor).
//   Cut:      RegionGenerator::Cut: the round cut of the grid, then the full rebuild (surface,
//             outlines, walls, collider paths handed to the region's polygon collider).
//   Naive:    the same with the round cut over every node, the step-by-step reference build
//             and fresh path lists for the collider.
//   Physics:  Cut, then the collider's Box2D shape brought up to date (what the next physics
//             step does), for information.
//
// The regions start from a carved state (a channel from the top edge and three holes) and are
// cut along a sideways drag through their middle, over and over, so the grid soon stops
// changing and every cut costs what a drag over already carved sand costs.
//
// Cut and Naive carry the ratios cut/bare and naive/cut as counters, measured side by side
// when a grid is first benchmarked, as in TerrainMeshBench: several rounds, each timing the
// three in turn in their own tight loops, the fastest round of each counting.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/levels/TerrainBenchSupport.h"
#include "levels/terrain/RegionGenerator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/PolygonCollider2D.h"
#include "tests/support/NaiveMeshGenerator.h"
#include "tests/support/TerrainTestGrid.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using terrainbench::ClassifySquares;
using terrainbench::NanosecondsPerRun;

constexpr float kScale = 0.1f;
constexpr float kRadius = 1.0f;  // the player's cutter
constexpr unsigned kCarveSeed = 12;
constexpr int kDragPoints = 48;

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

// A sideways stroke through the middle of a region centred on the origin, with a little wave.
std::vector<Vector2> Drag(const GridSize& size) {
    const float halfWidth = 0.4f * static_cast<float>(size.width) * kScale;
    const float halfHeight = 0.2f * static_cast<float>(size.height) * kScale;
    std::vector<Vector2> points;
    for (int i = 0; i < kDragPoints; ++i) {
        const float t = static_cast<float>(i) / (kDragPoints - 1);
        points.push_back({-halfWidth + 2 * halfWidth * t, halfHeight * std::sin(6.0f * t)});
    }
    return points;
}

// A region in a running engine, loaded with the carved grid and a collider for its paths.
class RegionRig {
  public:
    explicit RegionRig(int gridIndex) : drag_(Drag(kGrids[gridIndex])) {
        engine::GameObject* go = engine::GameObject::Create("region");
        go->SetActive(false);
        region_ = go->AddComponent<RegionGenerator>();
        region_->width = kGrids[gridIndex].width;
        region_->height = kGrids[gridIndex].height;
        region_->scale = kScale;
        collider_ = go->AddComponent<engine::PolygonCollider2D>();
        region_->wallCollider = collider_;
        go->SetActive(true);
        runtime_->RunFrames(1);  // the region builds its map
        const TerrainTestGrid& carved = CarvedGrid(gridIndex);
        std::copy(carved.map().begin(), carved.map().end(), region_->map.values().begin());
        for (const Vector2 p : drag_) {  // the drag's own channel, and warm storage
            region_->Cut(Vector3(p), kRadius);
        }
    }

    void Cut() {
        region_->Cut(Vector3(drag_[next_]), kRadius);
        next_ = (next_ + 1) % drag_.size();
        benchmark::DoNotOptimize(collider_->pathCount());
    }
    void CutWithPhysics() {
        Cut();
        benchmark::DoNotOptimize(collider_->OverlapPoint({1000.0f, 1000.0f}));
    }
    // The grid as the drag leaves it, for the other builds to work on.
    TerrainTestGrid Grid() const {
        TerrainTestGrid grid(region_->map.width(), region_->map.height());
        for (int x = 0; x < grid.width(); ++x) {
            for (int y = 0; y < grid.height(); ++y) {
                grid.at(x, y) = region_->map(x, y);
            }
        }
        return grid;
    }
    const std::vector<Vector2>& drag() const { return drag_; }
    int pathCount() const { return collider_->pathCount(); }

  private:
    std::unique_ptr<engine::Runtime> runtime_ = std::make_unique<engine::Runtime>();
    std::vector<Vector2> drag_;
    RegionGenerator* region_ = nullptr;
    engine::PolygonCollider2D* collider_ = nullptr;
    std::size_t next_ = 0;
};

// The floor, on the grid the drag leaves.
class BareRig {
  public:
    explicit BareRig(TerrainTestGrid grid)
        : grid_(std::move(grid)),
          cases_(static_cast<std::size_t>(grid_.width() - 1) * (grid_.height() - 1)) {}

    void Run() {
        ClassifySquares(grid_, cases_);
        benchmark::DoNotOptimize(cases_.data());
        benchmark::ClobberMemory();
    }

  private:
    TerrainTestGrid grid_;
    std::vector<unsigned char> cases_;
};

// The reference: every node tested, a fresh step-by-step build, fresh path lists.
class NaiveRig {
  public:
    NaiveRig(TerrainTestGrid grid, const std::vector<Vector2>& drag)
        : grid_(std::move(grid)), drag_(drag) {}

    void Cut() {
        // In node spacings from node (0, 0), as the test grid's cut takes them.
        const Vector2 p = drag_[next_];
        next_ = (next_ + 1) % drag_.size();
        grid_.CutRound(p.x / kScale + (grid_.width() - 1) / 2.0f,
                       p.y / kScale + (grid_.height() - 1) / 2.0f, kRadius / kScale);
        NaiveMeshGenerator naive;
        naive.GenerateMesh(grid_.map(), grid_.width(), grid_.height(), kScale);
        std::vector<std::vector<Vector2>> paths = naive.colliderPaths();
        benchmark::DoNotOptimize(paths.data());
    }

  private:
    TerrainTestGrid grid_;
    std::vector<Vector2> drag_;
    std::size_t next_ = 0;
};

struct Ratios {
    double cutOverBare;
    double naiveOverCut;
};

const Ratios& RatiosFor(int gridIndex) {
    static std::map<int, Ratios> measured;
    if (const auto known = measured.find(gridIndex); known != measured.end()) {
        return known->second;
    }
    RegionRig region(gridIndex);
    BareRig bare(region.Grid());
    NaiveRig naive(region.Grid(), region.drag());
    double bareNs = std::numeric_limits<double>::infinity();
    double cutNs = bareNs;
    double naiveNs = bareNs;
    for (int round = 0; round < 5; ++round) {
        bareNs = std::min(bareNs, NanosecondsPerRun([&] { bare.Run(); }));
        cutNs = std::min(cutNs, NanosecondsPerRun([&] { region.Cut(); }));
        naiveNs = std::min(naiveNs, NanosecondsPerRun([&] { naive.Cut(); }));
    }
    return measured[gridIndex] = Ratios{cutNs / bareNs, naiveNs / cutNs};
}

void SetLabel(benchmark::State& state, int gridIndex) {
    state.SetLabel(std::to_string(kGrids[gridIndex].width) + "x" +
                   std::to_string(kGrids[gridIndex].height));
}

void BM_RegionCutBare(benchmark::State& state) {
    const int grid = static_cast<int>(state.range(0));
    BareRig bare(RegionRig(grid).Grid());
    for (auto _ : state) {
        bare.Run();
    }
    SetLabel(state, grid);
}

void BM_RegionCut(benchmark::State& state) {
    const int grid = static_cast<int>(state.range(0));
    const Ratios ratios = RatiosFor(grid);
    RegionRig region(grid);
    for (auto _ : state) {
        region.Cut();
    }
    SetLabel(state, grid);
    state.counters["cut/bare"] = ratios.cutOverBare;
    state.counters["paths"] = region.pathCount();
}

void BM_RegionCutNaive(benchmark::State& state) {
    const int grid = static_cast<int>(state.range(0));
    const Ratios ratios = RatiosFor(grid);
    const RegionRig region(grid);
    NaiveRig naive(region.Grid(), region.drag());
    for (auto _ : state) {
        naive.Cut();
    }
    SetLabel(state, grid);
    state.counters["naive/cut"] = ratios.naiveOverCut;
}

void BM_RegionCutWithPhysics(benchmark::State& state) {
    const int grid = static_cast<int>(state.range(0));
    RegionRig region(grid);
    for (auto _ : state) {
        region.CutWithPhysics();
    }
    SetLabel(state, grid);
}

}  // namespace

BENCHMARK(BM_RegionCutBare)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegionCut)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegionCutNaive)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegionCutWithPhysics)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

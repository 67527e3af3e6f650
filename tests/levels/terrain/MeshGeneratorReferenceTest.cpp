// The optimised builder against the step-by-step reference on many random grids: every
// output list must be identical, element for element.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <random>
#include <string>

#include "levels/terrain/MeshGenerator.h"
#include "tests/support/NaiveMeshGenerator.h"
#include "tests/support/TerrainTestGrid.h"

namespace {

// Grids as a region gets them: an empty ring and full sand carved by round cuts.
TerrainTestGrid CarvedGrid(std::mt19937& random) {
    std::uniform_int_distribution<int> size(2, 28);
    TerrainTestGrid grid = TerrainTestGrid::Region(size(random), size(random));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const int cuts = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < cuts; ++i) {
        grid.CutRound(unit(random) * grid.width(), unit(random) * grid.height(),
                      0.5f + 5.0f * unit(random));
    }
    return grid;
}

// Anything at all, solid border included, with values on and next to the iso level so that
// crossings land exactly on nodes and every one of the 16 square cases turns up.
TerrainTestGrid NoiseGrid(std::mt19937& random) {
    constexpr std::array<float, 8> kValues = {0.0f, 1.0f, 0.7f,        0.5f,
                                              0.3f, 0.9f, 0.69999999f, 0.70000005f};
    std::uniform_int_distribution<int> size(0, 16);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(kValues.size()));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    TerrainTestGrid grid(size(random), size(random));
    for (int x = 0; x < grid.width(); ++x) {
        for (int y = 0; y < grid.height(); ++y) {
            const int k = pick(random);
            grid.at(x, y) = k < static_cast<int>(kValues.size()) ? kValues[k] : unit(random);
        }
    }
    return grid;
}

// Mostly solid blobs with an empty ring: islands, holes and saddle squares.
TerrainTestGrid BlobGrid(std::mt19937& random) {
    std::uniform_int_distribution<int> size(3, 24);
    TerrainTestGrid grid(size(random), size(random));
    std::bernoulli_distribution solid(0.6);
    for (int x = 1; x + 1 < grid.width(); ++x) {
        for (int y = 1; y + 1 < grid.height(); ++y) {
            grid.at(x, y) = solid(random) ? 1.0f : 0.0f;
        }
    }
    return grid;
}

// The builder gives every surface vertex the plane's normal. Recalculating them agrees
// wherever a vertex has a triangle with an area; around nodes of exactly the iso level, zero-
// area slivers leave the recalculated normal zero or, through rounding, pointing away.
void ExpectSurfaceNormalsMatchWhereDefined(const MeshGenerator& fast,
                                           const NaiveMeshGenerator& naive) {
    const auto fastNormals = fast.surfaceMesh().normals();
    const auto naiveNormals = naive.mesh().normals();
    ASSERT_EQ(fastNormals.size(), naiveNormals.size());
    std::vector<float> largestArea(naive.vertices().size(), 0.0f);
    const std::vector<int>& triangles = naive.triangles();
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const engine::Vector3 a = naive.vertices()[triangles[t]];
        const engine::Vector3 ab = naive.vertices()[triangles[t + 1]] - a;
        const engine::Vector3 ac = naive.vertices()[triangles[t + 2]] - a;
        const float area = std::abs(ab.x * ac.y - ab.y * ac.x) / 2;
        for (std::size_t k = 0; k < 3; ++k) {
            largestArea[triangles[t + k]] = std::max(largestArea[triangles[t + k]], area);
        }
    }
    for (std::size_t v = 0; v < fastNormals.size(); ++v) {
        ASSERT_EQ(fastNormals[v], engine::Vector3(0, 0, -1)) << "vertex " << v;
        if (naiveNormals[v] != fastNormals[v]) {
            ASSERT_LT(largestArea[v], 1e-6f) << "vertex " << v;
        }
    }
}

void ExpectSameBuild(const MeshGenerator& fast, const NaiveMeshGenerator& naive) {
    ASSERT_EQ(std::vector(fast.vertices().begin(), fast.vertices().end()), naive.vertices());
    ASSERT_EQ(std::vector(fast.triangles().begin(), fast.triangles().end()), naive.triangles());
    ASSERT_EQ(fast.outlineCount(), static_cast<int>(naive.outlines().size()));
    for (int i = 0; i < fast.outlineCount(); ++i) {
        ASSERT_EQ(std::vector(fast.outline(i).begin(), fast.outline(i).end()), naive.outlines()[i])
            << "outline " << i;
        ASSERT_EQ(std::vector(fast.path(i).begin(), fast.path(i).end()), naive.colliderPaths()[i])
            << "path " << i;
    }
    ASSERT_EQ(fast.pathCount(), static_cast<int>(naive.colliderPaths().size()));
    ASSERT_EQ(std::vector(fast.wallVertices().begin(), fast.wallVertices().end()),
              naive.wallVertices());
    ASSERT_EQ(std::vector(fast.wallTriangles().begin(), fast.wallTriangles().end()),
              naive.wallTriangles());
    const auto fastWallNormals = fast.wallMesh().normals();
    const auto naiveWallNormals = naive.wallMesh().normals();
    ASSERT_EQ(std::vector(fastWallNormals.begin(), fastWallNormals.end()),
              std::vector(naiveWallNormals.begin(), naiveWallNormals.end()));
    ExpectSurfaceNormalsMatchWhereDefined(fast, naive);
    ASSERT_EQ(fast.surfaceMesh().boundsMin(), naive.mesh().boundsMin());
    ASSERT_EQ(fast.surfaceMesh().boundsMax(), naive.mesh().boundsMax());
    ASSERT_EQ(fast.wallMesh().boundsMin(), naive.wallMesh().boundsMin());
    ASSERT_EQ(fast.wallMesh().boundsMax(), naive.wallMesh().boundsMax());
}

struct GridFamily {
    std::string name;
    TerrainTestGrid (*make)(std::mt19937&);
};

void PrintTo(const GridFamily& family, std::ostream* out) {
    *out << family.name;
}

class MeshGeneratorReferenceTest : public testing::TestWithParam<GridFamily> {};

// One generator serves every grid, so anything left over from an earlier build shows up too.
TEST_P(MeshGeneratorReferenceTest, MatchesStepByStepBuild) {
    constexpr std::array<float, 3> kSquareSizes = {1.0f, 0.1f, 0.37f};
    MeshGenerator fast;
    for (unsigned seed = 0; seed < 150; ++seed) {
        std::mt19937 random(seed);
        const TerrainTestGrid grid = GetParam().make(random);
        const float squareSize = kSquareSizes[seed % kSquareSizes.size()];
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << grid.width() << " x "
                                        << grid.height() << ", square size " << squareSize);
        fast.GenerateMesh(grid.map(), grid.width(), grid.height(), squareSize);
        NaiveMeshGenerator naive;
        naive.GenerateMesh(grid.map(), grid.width(), grid.height(), squareSize);
        ExpectSameBuild(fast, naive);
    }
}

INSTANTIATE_TEST_SUITE_P(RandomGrids, MeshGeneratorReferenceTest,
                         testing::Values(GridFamily{"Carved", CarvedGrid},
                                         GridFamily{"Noise", NoiseGrid},
                                         GridFamily{"Blobs", BlobGrid}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

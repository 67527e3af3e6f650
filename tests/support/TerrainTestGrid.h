#pragma once
// Header-only so that benchmarks can include it by path as well.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

// A terrain region's node values for tests and benchmarks, stored as the mesh builder reads
// them: node (x, y) at index x * height + y.
class TerrainTestGrid {
  public:
    TerrainTestGrid(int width, int height, float value = 0.0f)
        : width_(width),
          height_(height),
          values_(static_cast<std::size_t>(width) * height, value) {}

    // A region as it starts: full sand inside an empty outer ring.
    static TerrainTestGrid Region(int width, int height) {
        TerrainTestGrid grid(width, height, 0.0f);
        grid.Fill(1, 1, width - 2, height - 2, 1.0f);
        return grid;
    }

    // A small picture, top row first: '.' is 0, '#' is 1 and a digit d is d / 10 (so '7' is
    // exactly the float 0.7f).
    static TerrainTestGrid FromRows(std::initializer_list<std::string_view> rowsTopDown) {
        const int height = static_cast<int>(rowsTopDown.size());
        const int width = height > 0 ? static_cast<int>(rowsTopDown.begin()->size()) : 0;
        TerrainTestGrid grid(width, height);
        int y = height - 1;
        for (const std::string_view row : rowsTopDown) {
            if (static_cast<int>(row.size()) != width) {
                throw std::invalid_argument("TerrainTestGrid::FromRows: ragged rows");
            }
            for (int x = 0; x < width; ++x) {
                grid.at(x, y) = CellValue(row[x]);
            }
            --y;
        }
        return grid;
    }

    // A region after some play: a channel dragged from the top edge down into the sand, the
    // way the player starts one, and a few round holes such as stamps and bombs leave, all
    // carved with the region's round cut. The same seed gives the same grid.
    static TerrainTestGrid CarvedRegion(int width, int height, unsigned seed) {
        TerrainTestGrid grid = Region(width, height);
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float radius = std::max(1.5f, 0.07f * static_cast<float>(std::min(width, height)));
        const float step = 0.35f;  // about one cut per frame of a steady drag
        float x = width * (0.25f + 0.5f * unit(random));
        float y = height + radius;
        const float end = height * (0.3f + 0.2f * unit(random));
        const float drift = unit(random) - 0.5f;
        while (y > end) {
            grid.CutRound(x, y, radius);
            y -= step;
            x += step * (drift + 0.8f * std::sin(y * 0.3f));
        }
        for (int hole = 0; hole < 3; ++hole) {
            grid.CutRound(width * (0.1f + 0.8f * unit(random)),
                          height * (0.1f + 0.8f * unit(random)),
                          radius * (0.8f + 0.5f * unit(random)));
        }
        return grid;
    }

    int width() const { return width_; }
    int height() const { return height_; }
    std::span<const float> map() const { return values_; }
    float& at(int x, int y) { return values_.at(static_cast<std::size_t>(x) * height_ + y); }
    float at(int x, int y) const { return values_.at(static_cast<std::size_t>(x) * height_ + y); }

    // Sets every node with x0 <= x <= x1 and y0 <= y <= y1.
    void Fill(int x0, int y0, int x1, int y1, float value) {
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                at(x, y) = value;
            }
        }
    }

    // The region's round cut around (cx, cy), in node spacings from node (0, 0): a node closer
    // than `radius` drops to distance / radius unless it already holds less.
    void CutRound(float cx, float cy, float radius) {
        for (int x = 0; x < width_; ++x) {
            for (int y = 0; y < height_; ++y) {
                const float dx = cx - static_cast<float>(x);
                const float dy = cy - static_cast<float>(y);
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d < radius && d / radius < at(x, y)) {
                    at(x, y) = d / radius;
                }
            }
        }
    }

  private:
    static float CellValue(char c) {
        if (c == '.') {
            return 0.0f;
        }
        if (c == '#') {
            return 1.0f;
        }
        if (c >= '0' && c <= '9') {
            return static_cast<float>(c - '0') / 10.0f;
        }
        throw std::invalid_argument("TerrainTestGrid::FromRows: unknown cell");
    }

    int width_;
    int height_;
    std::vector<float> values_;
};

#pragma once
// The terrain tool's input files: a node grid and a list of cuts, read strictly. Anything that
// is not exactly the documented format is a ToolError naming what is wrong; nothing in a file
// can make the readers crash, hang or allocate without bound beyond the file's own size.
#include <stdexcept>
#include <string_view>
#include <vector>

// Bad input or output: reported on one line, exit status 1.
class ToolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Grid {
    int width = 0;
    int height = 0;
    float scale = 1.0f;
    std::vector<float> map;  // node (x, y) at x * height + y, as the builder reads it
};

class TerrainToolInput {
  public:
    // {"width": W, "height": H, "scale": S, "map": [W * H numbers, row by row from y = 0]}.
    static Grid ReadGrid(std::string_view text);
    // [{"round": [x, y], "radius": r}, {"quad": [[x, y] x 4]}, ...], applied to the grid in
    // order as a region centred on the origin is carved.
    static void ApplyCuts(Grid& grid, std::string_view text);
};

// terrain_tool: builds a terrain region's sand from a grid file or a freshly filled region,
// optionally after a list of cuts, the way the game does on every cut, and writes the result
// as JSON and, on request, as an SVG picture.
//
// Run with --help for the options and the file formats.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/terrain/TerrainToolInput.h"
#include "levels/terrain/MeshGenerator.h"
#include "levels/terrain/RegionMap.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace {

using engine::Vector2;

// main prints this text verbatim. The defaults it quotes are set elsewhere, the wall height in
// Options and the scale of 1 in Run, so a change there needs a matching edit here.
constexpr std::string_view kUsage = R"(Usage: terrain_tool [options] GRID.json
       terrain_tool [options] --fill WxH [--scale S]

Builds the sand surface, walls, outlines and collider paths of one terrain region from
its node grid, as the game does after every cut, and writes them as JSON.

GRID.json (use - to read standard input):
  {"width": W, "height": H, "scale": S, "map": [v, v, ...]}
  width, height  node counts along x and y (whole numbers >= 0)
  scale          distance between neighbouring nodes (a positive number)
  map            W * H node values, row by row from the bottom row (y = 0) up, each row
                 from left (x = 0) to right: the value of node (x, y) is map[y * W + x].
                 0 is empty, 1 full sand; a node is solid from 0.7 up.

Options:
  --fill WxH          start from a region as the game fills it instead of reading a grid:
                      W x H nodes, the outer ring empty and every other node full sand
  --scale S           node spacing of the --fill region (a positive number, default 1)
  --cuts CUTS.json    carve the grid with these cuts, in order, before building
  --out FILE          write the JSON to FILE instead of standard output
  --svg FILE          also draw the sand triangles and the outlines into an SVG file
  --wall-height H     depth of the walls along +z (default 0.5)
  -h, --help          show this text

CUTS.json (use - to read standard input):
  [{"round": [x, y], "radius": r},
   {"quad": [[x, y], [x, y], [x, y], [x, y]]}, ...]
  Points are in level units of a region centred on the origin (node (0, 0) at
  (-(W - 1) * S / 2, -(H - 1) * S / 2)), as the game's cutters and stamps give them.
  round  (r above 0) every node closer than r to the point drops to distance / r, unless it
         holds less already: the centre empties and the visible hole has radius 0.7 r
  quad   every node inside the quadrilateral, corners in order round it (either way),
         border included, is cleared to 0; a quadrilateral without area (corners
         that coincide or lie on one line) clears only nodes right on its corners

Output:
  {"width", "height", "scale", "wallHeight",
   "surface": {"vertices": [[x, y, z], ...], "triangles": [i, j, k, ...]},
   "walls":   {"vertices": [[x, y, z], ...], "triangles": [i, j, k, ...]},
   "outlines": [[vertex index, ...], ...]   closed: the last index repeats the first
   "paths":    [[[x, y], ...], ...]}        one collider path per outline, not closed
The grid is centred on the origin, x to the right and y up; triangles run clockwise.

Exit status: 0 on success, 1 for unreadable or invalid input or output, 2 for bad options.
)";

// Bad command line: reported with a pointer to --help, exit status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Node counts, not lengths. Zero is allowed in either, since ParseFill accepts any whole number
// from 0 up within its node limit.
struct FillSize {
    int width = 0;
    int height = 0;
};

// Filled by ParseArguments. Unless help is set, exactly one grid source is present on return:
// either fill holds a value and input stays empty, or input names the grid file. Run relies on
// that to choose the source.
struct Options {
    std::string input;
    std::optional<FillSize> fill;
    // Kept optional rather than preset to 1, so that ParseArguments can tell a scale that was
    // given from one that was not and reject it when --fill is missing.
    std::optional<float> scale;
    std::optional<std::string> cuts;
    std::optional<std::string> out;
    std::optional<std::string> svg;
    float wallHeight = MeshGenerator::defaultWallHeight;
    bool help = false;
};

// Floats written with the shortest text that reads back as the same float.
using OutputJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                        std::int64_t, std::uint64_t, float>;

// The whole text as a finite float, or none.
std::optional<float> ParseFiniteFloat(const std::string& text) {
    // stof stops at the first character it can't use and reports how many it consumed. For "1.5x"
    // that is 3 of 4 characters, so the size check below turns the text down.
    std::size_t used = 0;
    float value = 0.0f;
    try {
        value = std::stof(text, &used);
    } catch (const std::exception&) {
        // stof throws for text with no number in it, the empty string included, and for values
        // beyond the range of a float. Both end up as "none", so callers have one failure to
        // handle.
        return std::nullopt;
    }
    // The finiteness test is needed because stof accepts "inf" and "nan" as valid numbers.
    if (used != text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Any finite number passes here, zero and negative ones included; only text that is not a finite
// number is refused.
float ParseWallHeight(const std::string& text) {
    const std::optional<float> value = ParseFiniteFloat(text);
    if (!value) {
        throw UsageError("--wall-height needs a number, got '" + text + "'");
    }
    return *value;
}

float ParseScale(const std::string& text) {
    const std::optional<float> value = ParseFiniteFloat(text);
    if (!value || !(*value > 0.0f)) {
        throw UsageError("--scale needs a positive number, got '" + text + "'");
    }
    return *value;
}

// "WxH", two whole numbers of at least 0.
FillSize ParseFill(const std::string& text) {
    // Splits at the first 'x'. In "3x4x5" the second part becomes "4x5", which the digit check in
    // whole refuses, and "x5" fails because its first part is empty.
    const std::size_t x = text.find('x');
    const auto whole = [&](const std::string& part) {
        // Nine digits at most keeps the value at or below 999,999,999, which fits an int, so stoi
        // can't overflow. Testing for digits alone also shuts out signs and spaces, which stoi
        // would accept.
        if (part.empty() || part.size() > 9 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            throw UsageError("--fill needs WIDTHxHEIGHT in whole numbers, got '" + text + "'");
        }
        return std::stoi(part);
    };
    if (x == std::string::npos) {
        throw UsageError("--fill needs WIDTHxHEIGHT in whole numbers, got '" + text + "'");
    }
    const FillSize size{whole(text.substr(0, x)), whole(text.substr(x + 1))};
    // The mesh builder's own limit, so that a mistyped size fails here rather than later.
    constexpr std::int64_t kMaxNodes = std::numeric_limits<int>::max() / 16;
    // Widened to 64 bits before multiplying, because two nine-digit counts would overflow an int.
    // With a 32-bit int the limit is 134,217,727 nodes: 12000x11000 (132,000,000) passes,
    // 20000x10000 (200,000,000) does not.
    if (static_cast<std::int64_t>(size.width) * size.height > kMaxNodes) {
        throw UsageError("--fill " + text + " has more nodes than a region can hold");
    }
    return size;
}

Options ParseArguments(int argc, char** argv) {
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Takes the next argument as the current option's value. It advances the loop's own i
        // through the reference capture, so the loop does not visit the value again. The value is
        // taken whatever it looks like, so "--cuts -" works and "--out --svg" names a file
        // "--svg".
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw UsageError(argument + " needs a value");
            }
            return argv[++i];
        };
        if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if (argument == "--fill") {
            options.fill = ParseFill(value());
        } else if (argument == "--scale") {
            options.scale = ParseScale(value());
        } else if (argument == "--cuts") {
            options.cuts = value();
        } else if (argument == "--out") {
            options.out = value();
        } else if (argument == "--svg") {
            options.svg = value();
        } else if (argument == "--wall-height") {
            // The size test lets a lone "-" through to the positional arguments, where it stands
            // for standard input.
            options.wallHeight = ParseWallHeight(value());
        } else if (argument.size() > 1 && argument[0] == '-') {
            throw UsageError("unknown option " + argument);
        } else {
            positional.push_back(argument);
        }
    }
    // Help skips the checks on how options combine, so --help works without a grid file. A
    // malformed or unknown option has already thrown inside the loop, even when --help came before
    // it.
    if (options.help) {
        return options;
    }
    if (options.scale && !options.fill) {
        throw UsageError("--scale goes with --fill (a grid file gives its own scale)");
    }
    if (options.fill) {
        if (!positional.empty()) {
            throw UsageError("--fill builds its own grid; no grid file is read with it");
        }
        return options;
    }
    if (positional.size() != 1) {
        throw UsageError(positional.empty() ? "no grid file given" : "more than one grid file");
    }
    options.input = positional.front();
    return options;
}

// Standard input can be consumed just once: a second call with "-" would find it at its end and
// return an empty string. Run therefore refuses to read both the grid and the cuts from it.
std::string ReadText(const std::string& path) {
    if (path == "-") {
        std::ostringstream text;
        text << std::cin.rdbuf();
        return text.str();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ToolError("cannot open '" + path + "'");
    }
    std::ostringstream text;
    // With an empty file this inserts nothing and sets the fail bit on text, not on file, so the
    // function returns an empty string and leaves it to the parser to judge.
    text << file.rdbuf();
    if (file.bad()) {
        throw ToolError("cannot read '" + path + "'");
    }
    return text.str();
}

// Copies the filled region into the same Grid type that ReadGrid yields, so cutting, building and
// writing need not know where the grid came from.
Grid FillGrid(const FillSize& size, float scale) {
    RegionMap region(size.width, size.height, scale);
    region.Fill();
    Grid grid;
    grid.width = size.width;
    grid.height = size.height;
    grid.scale = scale;
    grid.map.assign(region.values().begin(), region.values().end());
    return grid;
}

// A region keeps its outer ring of nodes empty; solid sand there leaves outlines open.
bool HasSolidOuterRing(const Grid& grid) {
    for (int x = 0; x < grid.width; ++x) {
        for (int y = 0; y < grid.height; ++y) {
            // In a grid one or two nodes wide or high every node lies on the ring, so any solid
            // node there counts.
            const bool onRing = x == 0 || y == 0 || x == grid.width - 1 || y == grid.height - 1;
            // The grid in memory runs column by column, unlike the row order of the input file. In
            // a grid 4 wide and 3 high, node (2, 1) is at 2 * 3 + 1 = 7 here but at 1 * 4 + 2 = 6
            // in the file.
            if (onRing && grid.map[static_cast<std::size_t>(x) * grid.height + y] >=
                              MeshGenerator::isoLevel) {
                return true;
            }
        }
    }
    return false;
}

// A grid too large for floats (a huge scale) builds vertices that are not numbers; JSON has no
// way to write them, so they are an error rather than nulls in the output.
void RequireFinite(const MeshGenerator& generator) {
    const auto finite = [](engine::Vector3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    // all_of is true for an empty range, so a region without any sand passes and is written with
    // empty lists.
    const bool surface =
        std::all_of(generator.vertices().begin(), generator.vertices().end(), finite);
    const bool walls =
        std::all_of(generator.wallVertices().begin(), generator.wallVertices().end(), finite);
    bool paths = true;
    for (int i = 0; paths && i < generator.pathCount(); ++i) {
        for (const engine::Vector2 p : generator.path(i)) {
            paths = paths && std::isfinite(p.x) && std::isfinite(p.y);
        }
    }
    if (!surface || !walls || !paths) {
        throw ToolError(
            "the region's geometry is not finite: its size times its scale is too "
            "large for floating-point numbers");
    }
}

OutputJson Points(std::span<const engine::Vector3> points) {
    // Starting from an explicit array makes an empty list come out as [] instead of null.
    OutputJson list = OutputJson::array();
    for (const engine::Vector3 p : points) {
        list.push_back({p.x, p.y, p.z});
    }
    return list;
}

OutputJson MeshJson(std::span<const engine::Vector3> vertices, std::span<const int> triangles) {
    OutputJson mesh = OutputJson::object();
    mesh["vertices"] = Points(vertices);
    // Parentheses matter here: braces could be read as an initializer list and wrap the numbers in
    // a second array.
    mesh["triangles"] = OutputJson(std::vector<int>(triangles.begin(), triangles.end()));
    return mesh;
}

// OutputJson keeps members in insertion order, so the order of these assignments is the order in
// the written file.
OutputJson BuildJson(const Grid& grid, const MeshGenerator& generator) {
    OutputJson result = OutputJson::object();
    result["width"] = grid.width;
    result["height"] = grid.height;
    result["scale"] = grid.scale;
    result["wallHeight"] = generator.wallHeight();
    result["surface"] = MeshJson(generator.vertices(), generator.triangles());
    result["walls"] = MeshJson(generator.wallVertices(), generator.wallTriangles());
    OutputJson outlines = OutputJson::array();
    OutputJson paths = OutputJson::array();
    for (int i = 0; i < generator.outlineCount(); ++i) {
        const std::span<const int> outline = generator.outline(i);
        outlines.push_back(std::vector<int>(outline.begin(), outline.end()));
        OutputJson path = OutputJson::array();
        // Path i is paired with outline i, so the two lists in the output line up entry by entry.
        for (const engine::Vector2 p : generator.path(i)) {
            path.push_back({p.x, p.y});
        }
        paths.push_back(std::move(path));
    }
    result["outlines"] = std::move(outlines);
    result["paths"] = std::move(paths);
    return result;
}

// Maps level coordinates (y up) to picture coordinates (y down), the whole grid in view.
class SvgFrame {
  public:
    // The extent is node count times spacing, one spacing more than the nodes span, which leaves
    // half a spacing free on each side. At 64 nodes and scale 1 the half width is 32 while the
    // outermost nodes lie at 31.5.
    explicit SvgFrame(const Grid& grid)
        : halfWidth_(grid.width * grid.scale / 2), halfHeight_(grid.height * grid.scale / 2) {
        // The lower bound keeps the division below from dividing by zero when the grid has no
        // nodes. The longer side sets one factor for both axes, so shapes aren't distorted: 64x32
        // at scale 1 gives 800 / 64 = 12.5 pixels per unit and a picture of 820 by 420 with
        // margins.
        const float longest = std::max({halfWidth_, halfHeight_, 1e-6f}) * 2;
        pixelsPerUnit_ = kPictureSize / longest;
    }

    double width() const { return 2 * halfWidth_ * pixelsPerUnit_ + 2 * kMargin; }
    double height() const { return 2 * halfHeight_ * pixelsPerUnit_ + 2 * kMargin; }
    std::string Point(float x, float y) const {
        char text[64];
        // Shifts the centred origin to the picture's corner and flips y. In the 64x32 example the
        // point (0, 0) lands at 32 * 12.5 + 10 = 410 across and 16 * 12.5 + 10 = 210 down.
        std::snprintf(text, sizeof text, "%.2f,%.2f", (x + halfWidth_) * pixelsPerUnit_ + kMargin,
                      (halfHeight_ - y) * pixelsPerUnit_ + kMargin);
        return text;
    }

  private:
    static constexpr double kPictureSize = 800.0;
    static constexpr double kMargin = 10.0;
    float halfWidth_;
    float halfHeight_;
    double pixelsPerUnit_ = 1.0;
};

std::string BuildSvg(const Grid& grid, const MeshGenerator& generator) {
    const SvgFrame frame(grid);
    std::ostringstream svg;
    // The triangles are stroked in their own fill colour, which covers the hairline gaps that
    // antialiasing leaves between neighbours.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << frame.width() << "\" height=\""
        << frame.height() << "\" viewBox=\"0 0 " << frame.width() << ' ' << frame.height()
        << "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#f4f1ea\"/>\n"
        << "<g fill=\"#dcb36b\" stroke=\"#dcb36b\" stroke-width=\"0.5\" "
           "stroke-linejoin=\"round\">\n";
    const std::span<const engine::Vector3> vertices = generator.vertices();
    const std::span<const int> triangles = generator.triangles();
    // Written as t + 2 < size because size() - 2 would wrap round to a huge unsigned number for an
    // empty list.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        svg << "<polygon points=\"";
        for (std::size_t k = 0; k < 3; ++k) {
            const engine::Vector3 v = vertices[triangles[t + k]];
            svg << (k > 0 ? " " : "") << frame.Point(v.x, v.y);
        }
        svg << "\"/>\n";
    }
    svg << "</g>\n<g fill=\"none\" stroke=\"#7a4412\" stroke-width=\"1.5\" "
           "stroke-linejoin=\"round\">\n";
    // Drawn after the sand so the lines lie on top. The paths don't repeat their first point, and
    // an SVG polygon closes itself.
    for (int i = 0; i < generator.pathCount(); ++i) {
        svg << "<polygon points=\"";
        bool first = true;
        for (const engine::Vector2 p : generator.path(i)) {
            svg << (first ? "" : " ") << frame.Point(p.x, p.y);
            first = false;
        }
        svg << "\"/>\n";
    }
    svg << "</g>\n</svg>\n";
    return svg.str();
}

// Readable and still compact: objects one member per line, lists of lists one entry per
// line, flat lists of numbers twelve to a line (four triangles).
void Format(const OutputJson& value, int depth, std::ostringstream& out) {
    const std::string indent(2 * depth + 2, ' ');
    const std::string closing(2 * depth, ' ');
    if (value.is_object()) {
        out << "{";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            // Dumping the key as a JSON value adds its quotes and any escapes.
            out << (first ? "\n" : ",\n") << indent << OutputJson(key).dump() << ": ";
            Format(member, depth + 1, out);
            first = false;
        }
        out << (first ? "}" : "\n" + closing + "}");
        return;
    }
    const bool nested =
        value.is_array() &&
        std::any_of(value.begin(), value.end(), [](const auto& e) { return e.is_structured(); });
    if (value.is_array() && nested) {
        out << "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Entries are dumped whole rather than formatted recursively, so a long outline still
            // takes one line.
            out << (i == 0 ? "\n" : ",\n") << indent << value[i].dump();
        }
        out << "\n" << closing << "]";
    } else if (value.is_array() && value.size() > 12) {
        out << "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Breaks before entries 0, 12, 24 and so on: 13 numbers give one line of twelve and
            // one of one.
            out << (i == 0 ? "" : ",") << (i % 12 == 0 ? "\n" + indent : " ") << value[i].dump();
        }
        out << "\n" << closing << "]";
    } else {
        // Scalars, empty arrays and flat arrays of up to twelve entries stay on the member's own
        // line.
        out << value.dump();
    }
}

std::string FormatJson(const OutputJson& value) {
    std::ostringstream out;
    Format(value, 0, out);
    out << "\n";
    return out.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closing flushes the buffer, so it has to come before the check. A failed open, write or
    // flush each leaves the stream in a failed state, and the single test below reports them all.
    file.close();
    if (!file) {
        throw ToolError("cannot write '" + path + "'");
    }
}

std::string Named(const std::string& path) {
    return path == "-" ? std::string("<stdin>") : path;
}

int Run(const Options& options) {
    // Both sources return a Grid from this immediately called lambda. Errors from reading a file
    // are rethrown with the input's name in front, since the parser sees just the text.
    Grid grid = [&] {
        if (options.fill) {
            return FillGrid(*options.fill, options.scale.value_or(1.0f));
        }
        try {
            return TerrainToolInput::ReadGrid(ReadText(options.input));
        } catch (const ToolError& error) {
            throw ToolError(Named(options.input) + ": " + error.what());
        }
    }();
    if (options.cuts) {
        if (*options.cuts == "-" && options.input == "-") {
            throw ToolError("the grid and the cuts cannot both come from standard input");
        }
        try {
            TerrainToolInput::ApplyCuts(grid, ReadText(*options.cuts));
        } catch (const ToolError& error) {
            throw ToolError(Named(*options.cuts) + ": " + error.what());
        }
    }
    // Checked after the cuts, as they may have emptied the ring. The warning goes to standard
    // error so that JSON on standard output stays parseable.
    if (HasSolidOuterRing(grid)) {
        std::cerr << "terrain_tool: warning: solid nodes on the grid's outer ring; the outlines "
                     "are open where full squares touch the edge\n";
    }
    MeshGenerator generator(options.wallHeight);
    try {
        generator.GenerateMesh(grid.map, grid.width, grid.height, grid.scale);
    } catch (const std::invalid_argument& error) {
        throw ToolError(error.what());
    }
    // Comes before any output, so a region with bad geometry leaves no file behind.
    RequireFinite(generator);
    const std::string json = FormatJson(BuildJson(grid, generator));
    if (options.out) {
        WriteText(*options.out, json);
    } else {
        std::cout << json;
    }
    // The JSON is already written by now; if the picture can't be written, the exit status is 1
    // but the JSON remains.
    if (options.svg) {
        WriteText(*options.svg, BuildSvg(grid, generator));
    }
    return 0;
}

}  // namespace

// Handlers are tried in order, so UsageError must come before std::exception, its base, or bad
// options would exit with 1 instead of 2. The last handler turns whatever other standard exception
// arises, such as running out of memory, into a message and status 1.
int main(int argc, char** argv) {
    try {
        const Options options = ParseArguments(argc, argv);
        if (options.help) {
            std::cout << kUsage;
            return 0;
        }
        return Run(options);
    } catch (const UsageError& error) {
        std::cerr << "terrain_tool: " << error.what() << "\nTry 'terrain_tool --help'.\n";
        return 2;
    } catch (const ToolError& error) {
        std::cerr << "terrain_tool: " << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "terrain_tool: " << error.what() << '\n';
        return 1;
    }
}

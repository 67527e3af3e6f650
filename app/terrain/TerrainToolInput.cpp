/*
 * Reads a terrain grid from JSON and carves cuts from a second JSON text into it. ReadGrid has to
 * come first, as ApplyCuts takes the size, scale and node values from its result. Both go through
 * ReadJson, which turns parser exceptions into ToolError, and then test the type and range of each
 * value before using it. The cuts work on a separate RegionMap that is copied back at the end, so
 * a refused cut leaves the caller's grid unchanged.
 */
#include "app/terrain/TerrainToolInput.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "levels/terrain/RegionMap.h"
#include "platform/math/Vector2.h"

using engine::Vector2;

namespace {

// Returns a reference into the document, which must outlive it. It uses find because operator[] on
// a const JSON object has no defined result for an absent key.
const nlohmann::json& Field(const nlohmann::json& document, const char* name) {
    const auto field = document.find(name);
    if (field == document.end()) {
        throw ToolError(std::string("missing field \"") + name + "\"");
    }
    return *field;
}

int NodeCount(const nlohmann::json& document, const char* name) {
    const nlohmann::json& field = Field(document, name);
    // The range is tested in 64 bits before narrowing to int. An unsigned value too large for
    // int64, such as 18446744073709551615, converts to a negative number and is refused by the
    // first comparison. A count written as 5.0 is not an integer to the parser and is refused too.
    if (!field.is_number_integer() || field.get<std::int64_t>() < 0 ||
        field.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        throw ToolError(std::string("\"") + name + "\" must be a whole number >= 0, got " +
                        field.dump());
    }
    return field.get<int>();
}

float Scale(const nlohmann::json& document) {
    const nlohmann::json& field = Field(document, "scale");
    // A value of another type becomes 0 here, so get cannot throw its own type error. The test is
    // made on the narrowed float because a positive number such as 1e-60 turns into 0.
    const float scale = field.is_number() ? field.get<float>() : 0.0f;
    if (!field.is_number() || !std::isfinite(scale) || !(scale > 0.0f)) {
        throw ToolError("\"scale\" must be a positive number, got " + field.dump());
    }
    return scale;
}

// Reorders the file's rows (y outer, x inner) into the builder's columns (x outer, y inner).
std::vector<float> NodeValues(const nlohmann::json& document, int width, int height) {
    const nlohmann::json& field = Field(document, "map");
    // Multiplied in 64 bits, since 100000 by 100000 already overflows a 32-bit int. A width or
    // height of 0 expects an empty array.
    const std::uint64_t expected = static_cast<std::uint64_t>(width) * height;
    if (!field.is_array()) {
        throw ToolError("\"map\" must be an array of width * height numbers");
    }
    if (field.size() != expected) {
        throw ToolError("\"map\" has " + std::to_string(field.size()) +
                        " values, width * height is " + std::to_string(expected));
    }
    // Sized from the array that was actually read, after the count has been matched, so large
    // numbers in width and height alone cannot cause a large allocation.
    std::vector<float> map(field.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            const nlohmann::json& value = field[at];
            const float v = value.is_number() ? value.get<float>() : 0.0f;
            if (!value.is_number() || !std::isfinite(v)) {
                throw ToolError("\"map\"[" + std::to_string(at) + "] (node " + std::to_string(x) +
                                ", " + std::to_string(y) + ") must be a finite number, got " +
                                value.dump());
            }
            // Swaps the roles of the two axes. With width 3 and height 2, node (1, 0) is read from
            // index 0 * 3 + 1 = 1 and stored at 1 * 2 + 0 = 2.
            map[static_cast<std::size_t>(x) * height + y] = v;
        }
    }
    return map;
}

nlohmann::json ReadJson(std::string_view text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors, and numbers too large for any type.
        throw ToolError("not valid JSON: " + std::string(error.what()));
    }
}

}  // namespace

Grid TerrainToolInput::ReadGrid(std::string_view text) {
    const nlohmann::json document = ReadJson(text);
    if (!document.is_object()) {
        throw ToolError("the grid must be a JSON object");
    }
    Grid grid;
    grid.width = NodeCount(document, "width");
    grid.height = NodeCount(document, "height");
    grid.scale = Scale(document);
    grid.map = NodeValues(document, grid.width, grid.height);
    return grid;
}

namespace {

// The where text is the place named in the message, such as "cut 0.quad[2]". The size is tested
// before the elements are indexed.
Vector2 ReadPoint(const nlohmann::json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw ToolError(where + " must be a point [x, y], got " + value.dump());
    }
    const Vector2 p{value[0].get<float>(), value[1].get<float>()};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        throw ToolError(where + " must be a point of finite numbers, got " + value.dump());
    }
    return p;
}

void ApplyCut(RegionMap& region, const nlohmann::json& cut, const std::string& where) {
    // The two contains results are equal when both keys are present or neither is, so exactly one
    // shape gets through. The lookups with operator[] below depend on this, because cut is const.
    if (!cut.is_object() || cut.contains("round") == cut.contains("quad")) {
        throw ToolError(where +
                        " must be {\"round\": [x, y], \"radius\": r} or "
                        "{\"quad\": [four points]}");
    }
    const Vector2 centre{0.0f, 0.0f};
    if (cut.contains("round")) {
        const Vector2 point = ReadPoint(cut["round"], where + ".round");
        const auto radius = cut.find("radius");
        // A missing radius is caught first, as the later tests dereference the iterator.
        if (radius == cut.end() || !radius->is_number() || !std::isfinite(radius->get<float>())) {
            throw ToolError(where + ".radius must be a finite number");
        }
        if (!(radius->get<float>() > 0.0f)) {
            throw ToolError(where + ".radius must be above 0, got " + radius->dump());
        }
        region.CutRound(centre, point, radius->get<float>());
        return;
    }
    const nlohmann::json& corners = cut["quad"];
    if (!corners.is_array() || corners.size() != 4) {
        throw ToolError(where + ".quad must list four corners, got " + corners.dump());
    }
    std::array<Vector2, 4> c;
    // Corners are passed on in the order the file lists them; they are not sorted here.
    for (std::size_t i = 0; i < 4; ++i) {
        c[i] = ReadPoint(corners[i], where + ".quad[" + std::to_string(i) + "]");
    }
    region.CutQuadrilateral(centre, c[0], c[1], c[2], c[3]);
}

}  // namespace

void TerrainToolInput::ApplyCuts(Grid& grid, std::string_view text) {
    const nlohmann::json cuts = ReadJson(text);
    if (!cuts.is_array()) {
        throw ToolError("the cuts must be a JSON array");
    }
    RegionMap region(grid.width, grid.height, grid.scale);
    // Copies node for node, so the region must hold its values in the same order as grid.map and
    // have room for all of them.
    std::copy(grid.map.begin(), grid.map.end(), region.values().begin());
    // All cuts share one region, so each works on what the earlier ones left. Messages count from
    // 0, like the array.
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        ApplyCut(region, cuts[i], "cut " + std::to_string(i));
    }
    std::copy(region.values().begin(), region.values().end(), grid.map.begin());
}

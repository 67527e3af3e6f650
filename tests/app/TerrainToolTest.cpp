// terrain_tool as a person runs it: inputs it cannot honour are refused with a message, never
// answered with a wrong picture or with nulls in the output.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"

namespace apptest {
namespace {

// One row of the table drives one run of the tool. The text in cuts goes to a temporary file, and
// the tool must end with exitCode and print message somewhere in its standard error.
struct ToolCase {
    const char* name;
    std::vector<std::string> arguments;  // "CUTS" stands for the cut file of the case
    const char* cuts;                    // its text, when the case has one
    int exitCode;
    const char* message;  // in standard error; empty for a run that works
};

// GoogleTest prints a parameter through this operator, so a failure shows the case name instead of
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ToolCase& c) {
    return os << c.name;
}

class TerrainToolTest : public ::testing::TestWithParam<ToolCase> {};

TEST_P(TerrainToolTest, RefusesWhatItCannotBuild) {
    const ToolCase& c = GetParam();
    const TempDirectory dir;
    std::vector<std::string> arguments;
    // The table is built before any temporary directory exists, so it can't hold the real path.
    // The placeholder is swapped for it here, and other arguments pass unchanged.
    for (const std::string& a : c.arguments) {
        arguments.push_back(a == "CUTS" ? dir.File("cuts.json") : a);
    }
    // A null cuts writes no file. The unnamed stream is destroyed at the end of the statement,
    // which flushes and closes the file before the tool starts.
    if (c.cuts) {
        std::ofstream(dir.File("cuts.json")) << c.cuts;
    }
    Process tool(TerrainToolProgram(), arguments);
    const ProcessResult run = tool.Finish();
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // Only part of the text has to match. An empty message is found at position 0, so it passes
    // whatever the tool printed.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

// The scale 3e38 still fits a float, whose limit is about 3.4e38, but a coordinate of 2 times that
// scale does not. In the same way 1e400 is beyond a double, whose limit is about 1.8e308, and is
// reported as bad JSON rather than read as infinity.
INSTANTIATE_TEST_SUITE_P(Cases, TerrainToolTest,
                         ::testing::Values(ToolCase{"scale_too_large_for_floats",
                                                    {"--fill", "8x8", "--scale", "3e38"},
                                                    nullptr,
                                                    1,
                                                    "the region's geometry is not finite"},
                                           ToolCase{"radius_zero",
                                                    {"--fill", "8x8", "--cuts", "CUTS"},
                                                    R"([{"round": [0, 0], "radius": 0}])",
                                                    1,
                                                    "cut 0.radius must be above 0"},
                                           ToolCase{"radius_negative",
                                                    {"--fill", "8x8", "--cuts", "CUTS"},
                                                    R"([{"round": [0, 0], "radius": -2}])",
                                                    1,
                                                    "cut 0.radius must be above 0"},
                                           ToolCase{"number_overflow",
                                                    {"--fill", "8x8", "--cuts", "CUTS"},
                                                    R"([{"round": [1e400, 0], "radius": 1}])",
                                                    1,
                                                    "not valid JSON"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four equal corners enclose no area. Unlike a radius of 0, this cut is accepted, and it must
// change nothing.
TEST(TerrainToolPointQuadTest, AQuadrilateralOnOnePointLeavesTheSand) {
    const TempDirectory dir;
    std::ofstream(dir.File("cuts.json")) << R"([{"quad": [[0.25, 0.25], [0.25, 0.25], [0.25, 0.25],
        [0.25, 0.25]]}])";
    // The uncut run is the reference, so the test needs no stored surface and follows changes in
    // how the tool fills a region.
    const ProcessResult full = [] {
        Process tool(TerrainToolProgram(), {"--fill", "8x8"});
        return tool.Finish();
    }();
    Process tool(TerrainToolProgram(), {"--fill", "8x8", "--cuts", dir.File("cuts.json")});
    const ProcessResult cut = tool.Finish();
    // A failed run may have no JSON to parse, so the test stops here with the tool's own error
    // text.
    ASSERT_EQ(cut.exitCode, 0) << cut.err;
    EXPECT_EQ(nlohmann::json::parse(cut.out)["surface"], nlohmann::json::parse(full.out)["surface"])
        << "no node is cleared: none lies on the point";
}

}  // namespace
}  // namespace apptest

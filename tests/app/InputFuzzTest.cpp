// Bounded random mutations of the files a person hands the runner and the terrain tool: each
// mutated text is read or refused with the reader's own error, and never crashes, hangs or
// throws anything else (ASan and UBSan watch the reads in CI).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/terrain/TerrainToolInput.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptError.h"

namespace apptest {
namespace {

// A test with two seeds makes 3000 mutated reads.
constexpr int kMutationsPerSeed = 1500;

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, not an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes that make JSON interesting: structure, number parts, and a few kinds of garbage.
constexpr std::string_view kAlphabet = "{}[]:,\"-+.eE0123456789 \n\\tfnu\x01\xff";
// Many of these sit at the edge of a number type: 1e400 is too large for a double,
// 18446744073709551616 is 2^64, 4294967296 is 2^32 and -2147483649 is one below the smallest
// 32-bit int. NaN is not valid JSON.
const std::vector<std::string> kTokens = {"1e400",      "-1e400",      "18446744073709551616",
                                          "4294967296", "-2147483649", "NaN",
                                          "null",       "true",        "\"\"",
                                          "[]",         "{}",          "0.0000001",
                                          "1e38",       "-0"};

// One to four edits: a byte flipped, inserted or deleted, a token spliced in, a span cut.
std::string Mutate(std::string text, std::mt19937& random) {
    std::uniform_int_distribution<int> edits(1, 4);
    for (int n = edits(random); n > 0; --n) {
        // Drawn anew for each edit, because the one before may have changed the length. An empty
        // text needs its own case, as size() - 1 would wrap round to the largest size_t.
        const std::size_t at =
            text.empty() ? 0
                         : std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
        const char byte =
            kAlphabet[std::uniform_int_distribution<std::size_t>(0, kAlphabet.size() - 1)(random)];
        switch (std::uniform_int_distribution<int>(0, 4)(random)) {
            case 0:
                if (!text.empty()) {
                    text[at] = byte;
                }
                break;
            case 1:
                text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), byte);
                break;
            case 2:
                if (!text.empty()) {
                    text.erase(at, 1);
                }
                break;
            case 3:
                text.insert(at, kTokens[std::uniform_int_distribution<std::size_t>(
                                    0, kTokens.size() - 1)(random)]);
                break;
            default:
                // erase stops at the end of the text, so a span of 16 near the end is fine, and
                // position 0 is allowed even in an empty text. A span of 0 changes nothing.
                text.erase(at, std::uniform_int_distribution<std::size_t>(0, 16)(random));
                break;
        }
    }
    return text;
}

// Refusal comes first so that a caller names only the error type and Read is deduced from the
// lambda.
template <class Refusal, class Read>
void Fuzz(const std::vector<std::string>& seeds, unsigned seed, Read read) {
    // A fixed seed repeats the same mutations on each run with the same standard library; another
    // library may draw other values from its distributions.
    std::mt19937 random(seed);
    int refused = 0;
    int read_ = 0;
    for (const std::string& original : seeds) {
        // A seed that is refused ends the run here, since its mutations would mostly be refused
        // for the seed's own fault and test little.
        ASSERT_NO_THROW(read(original)) << "the seed itself must read";
        for (int i = 0; i < kMutationsPerSeed; ++i) {
            const std::string text = Mutate(original, random);
            // The Refusal handler has to stand before the std::exception one, which would
            // otherwise also take a refusal derived from std::exception.
            try {
                read(text);
                ++read_;
            } catch (const Refusal&) {
                ++refused;
            } catch (const std::exception& error) {
                ADD_FAILURE() << "not the reader's own error: " << error.what()
                              << "\nfor: " << text;
            }
        }
    }
    // Both outcomes must occur over all seeds together: with no refusals the edits are too mild to
    // test the error paths, and with no reads they never get past them.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read_, 0);
}

TEST(InputFuzzTest, TouchScriptsAreReadOrRefusedWithATouchScriptError) {
    std::vector<std::string> seeds;
    // The order of directory entries is unspecified and all seeds share one random sequence, so
    // adding or renaming a script can change the mutations the others get.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GAME_ASSETS_DIR) + "/touch")) {
        seeds.push_back(ReadFile(entry.path()));
    }
    // Makes sure that fingers, world points, times and a drag to a named target are mutated,
    // whatever the scripts in the folder use.
    seeds.push_back(R"({"events": [{"frame": 3, "kind": "down", "screen": [10, 20], "finger": 2},
        {"frame": 4, "kind": "move", "world": [0.5, 2, 0]}, {"time": 1.5, "kind": "up"},
        {"time": 2, "kind": "drag", "from": {"screen": [1, 2]}, "to": {"target": "A/B"},
         "frames": 10}]})");
    Fuzz<engine::TouchScriptError>(
        seeds, 101, [](const std::string& text) { engine::TouchScript::ParseText(text, "fuzz"); });
}

TEST(InputFuzzTest, TerrainGridsAreReadOrRefusedWithAToolError) {
    // The first map has the 4 * 3 = 12 values its size asks for; the second shows that an empty
    // grid is valid input.
    const std::vector<std::string> seeds{
        R"({"width": 4, "height": 3, "scale": 0.5, "map": [0,0,0,0, 0,1,0.8,0, 0,0,0,0]})",
        R"({"width": 0, "height": 0, "scale": 1, "map": []})",
    };
    Fuzz<ToolError>(seeds, 202, [](const std::string& text) { TerrainToolInput::ReadGrid(text); });
}

TEST(InputFuzzTest, TerrainCutsAreAppliedOrRefusedWithAToolError) {
    Grid grid;
    grid.width = 12;
    grid.height = 10;
    grid.scale = 0.5f;
    grid.map.assign(static_cast<std::size_t>(grid.width * grid.height), 1.0f);
    // The second seed has a quad with all corners on one point, which must be applied without an
    // error.
    const std::vector<std::string> seeds{
        R"([{"round": [0.5, -0.5], "radius": 1.2}, {"quad": [[-1, 1], [1, 1], [1, -1], [-1, -1]]}])",
        R"([{"quad": [[0, 0], [0, 0], [0, 0], [0, 0]]}, {"round": [3, 3], "radius": 0.1}])",
    };
    Fuzz<ToolError>(seeds, 303, [&](const std::string& text) {
        // Each text cuts a fresh copy, so cuts do not pile up and a refusal halfway through cannot
        // affect the next text.
        Grid carved = grid;
        TerrainToolInput::ApplyCuts(carved, text);
    });
}

}  // namespace
}  // namespace apptest

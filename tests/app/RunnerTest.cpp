// The headless runner as a person meets it on the command line: every bad input refused with
// a message and the exit code that says what happened, and a run that went as asked ending
// with its summary line and 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// game is started.
void Write(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

const std::string kAssets = GAME_ASSETS_DIR;

// A copy of the game data whose files a case may spoil.
std::string SpoiltAssets(const TempDirectory& dir, const std::string& file,
                         const std::string& text) {
    // The shipped data stays untouched, as only the copy is overwritten. A second call with the
    // same directory would throw, because the copy does not replace existing files.
    const std::string assets = dir.File("assets");
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    Write(assets + "/" + file, text);
    return assets;
}

// Wraps a leaf in depth objects named "n", each the only child of the one before. Nested(1) gives
// {"objects": [{"name": "n", "children": [{"name": "leaf"}]}]}. The text is built in loops, so a
// large depth costs this helper no stack.
std::string Nested(int depth) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < depth; ++i) {
        text += "{\"name\": \"n\", \"children\": [";
    }
    text += "{\"name\": \"leaf\"}";
    for (int i = 0; i < depth; ++i) {
        text += "]}";
    }
    return text + "]}";
}

// One row of the tables below: how to start the game, and the exit code and message it must end
// with.
struct BadInput {
    // Also becomes part of the test's name, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    const char* name;
    // The arguments, given a scratch directory.
    std::function<std::vector<std::string>(const TempDirectory&)> arguments;
    // In the rows below, 2 answers a bad command line, 3 a touch script or build settings that
    // cannot be used, and 1 a run that failed after those were accepted.
    int exitCode;
    const char* message;  // in standard error, or in the log for errors found while running
};

// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const BadInput& c) {
    return os << c.name;
}

// The fixed file name is what the expected messages starting with "script.json:" rely on. A second
// call in the same directory replaces the first script.
std::string Script(const TempDirectory& dir, const std::string& text) {
    Write(dir.File("script.json"), text);
    return dir.File("script.json");
}

// A complete event, so a row using it fails for what surrounds the event and not for the event
// itself.
const std::string kTap = R"({"time": 0.1, "kind": "tap", "screen": [10, 10]})";

class RunnerBadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(RunnerBadInputTest, IsRefusedWithAMessageAndItsExitCode) {
    const BadInput& c = GetParam();
    const TempDirectory dir;
    // Building the arguments may also write the script or the spoilt assets into dir, so dir has
    // to stay alive until the run is over.
    const ProcessResult run = RunGame(c.arguments(dir));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // A fragment is enough, which lets a row leave out the temporary path that comes before a file
    // name.
    EXPECT_NE((run.err + run.out).find(c.message), std::string::npos) << run.err << run.out;
}

using Args = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    CommandLine, RunnerBadInputTest,
    ::testing::Values(
        BadInput{"seconds_nan",
                 [](auto&) {
                     // Common number parsers accept "nan", and since every ordering comparison
                     // with it is false, a check for "less than 0" would let it through. This row
                     // expects the full message; the next ones only the quoted value.
                     return Args{"--fresh", "--seconds", "nan"};
                 },
                 2, "--seconds needs a number of seconds of at least 0, got 'nan'"},
        BadInput{"seconds_trailing_text",
                 [](auto&) {
                     // A parser that stops at the first character it cannot use would read this as
                     // 5, so the whole argument has to be consumed.
                     return Args{"--seconds", "5abc"};
                 },
                 2, "got '5abc'"},
        BadInput{"seconds_negative",
                 [](auto&) {
                     return Args{"--seconds", "-1"};
                 },
                 2, "got '-1'"},
        BadInput{"seconds_infinite",
                 [](auto&) {
                     // Infinity meets the lower bound of 0, so it takes a check of its own to
                     // refuse it.
                     return Args{"--seconds", "inf"};
                 },
                 2, "got 'inf'"},
        BadInput{"frames_exponent",
                 [](auto&) {
                     // As a real number this would be 1000, but a frame count must be written as a
                     // plain whole number.
                     return Args{"--frames", "1e3"};
                 },
                 2, "--frames needs a whole number of at least 0, got '1e3'"},
        BadInput{"frames_negative",
                 [](auto&) {
                     return Args{"--frames", "-5"};
                 },
                 2, "got '-5'"},
        BadInput{"frames_too_large",
                 [](auto&) {
                     // Larger than a 64-bit integer can hold (about 1.8e19), so it must be refused
                     // rather than wrapped or clamped.
                     return Args{"--frames", "99999999999999999999999"};
                 },
                 2, "--frames needs a whole number"},
        BadInput{"level_zero",
                 [](auto&) {
                     // Levels count from 1, unlike --frames and --seconds, for which 0 is allowed.
                     return Args{"--level", "0"};
                 },
                 2, "--level needs a level number of at least 1"},
        BadInput{"missing_value",
                 [](auto&) {
                     // The option is the last argument, so there is nothing after it to read as
                     // its value.
                     return Args{"--fresh", "--seconds"};
                 },
                 2, "--seconds needs a value"},
        BadInput{"unknown_option", [](auto&) { return Args{"--fast"}; }, 2,
                 "unknown option '--fast'"},
        BadInput{"fresh_with_prefs",
                 [](auto& d) {
                     return Args{"--fresh", "--prefs", d.File("p.sqlite")};
                 },
                 2, "--fresh starts from a fresh store in memory; it does not go with --prefs"},
        BadInput{"script_scene_without_script",
                 [](auto&) {
                     return Args{"--fresh", "--script-scene", "MyMainScene"};
                 },
                 2, "--script-scene needs --touch-script"},
        BadInput{"unknown_script_scene",
                 [](auto& d) {
                     // The script is valid though empty, which leaves the scene's name as the only
                     // reason to refuse the run.
                     return Args{"--fresh", "--touch-script", Script(d, "{\"events\": []}"),
                                 "--script-scene", "Nowhere"};
                 },
                 2, "--script-scene: no scene 'Nowhere' in the build list"},
        BadInput{"levels_past_the_shipped_scripts",
                 [](auto&) {
                     // Scripts are expected up to level 12, so this number has to rise when one
                     // for level 13 is added.
                     return Args{"--levels", "13"};
                 },
                 2, "there is no script for level 13"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Files, RunnerBadInputTest,
    ::testing::Values(
        BadInput{"script_with_trailing_garbage",
                 [](auto& d) {
                     // The text before "trailing" is a complete document, so reading just the
                     // first JSON value would accept this file.
                     return Args{"--fresh", "--frames", "5", "--touch-script",
                                 Script(d, "{\"events\": [" + kTap + "]} trailing")};
                 },
                 3, "script.json: not valid JSON"},
        BadInput{"script_finger_that_would_wrap",
                 [](auto& d) {
                     // 4294967296 is 2 to the power 32; cut to 32 bits it would become 0, a valid
                     // finger. The range must therefore be checked before the number is narrowed.
                     // Messages count events from 1.
                     return Args{"--fresh", "--frames", "5", "--touch-script",
                                 Script(d, R"({"events": [{"frame": 1, "kind": "tap",
                                     "screen": [1, 1], "finger": 4294967296}]})")};
                 },
                 3, "script.json: event 1: \"finger\" must be a whole number from 0 to 9"},
        BadInput{"script_number_overflow",
                 [](auto& d) {
                     // 1e400 is beyond the largest double, about 1.8e308, so the reader itself
                     // fails and the message names no event.
                     return Args{"--fresh", "--frames", "5", "--touch-script",
                                 Script(d, R"({"events": [{"time": 1e400, "kind": "up"}]})")};
                 },
                 3, "script.json: not valid JSON"},
        BadInput{"script_start_too_large",
                 [](auto& d) {
                     // This is the largest unsigned 64-bit value, so unlike 1e400 it reads as
                     // valid JSON and has to be caught by the check on the event's own field.
                     return Args{"--fresh", "--frames", "5", "--touch-script",
                                 Script(d, R"({"events": [{"frame": 18446744073709551615,
                                     "kind": "up"}]})")};
                 },
                 3, "script.json: event 1: \"frame\" is too large"},
        BadInput{"build_settings_without_scenes",
                 [](auto& d) {
                     // The file is valid JSON with an empty list, so the refusal concerns its
                     // content and not its syntax.
                     return Args{"--fresh", "--frames", "5", "--assets",
                                 SpoiltAssets(d, "scenes/BuildSettings.json", R"({"scenes": []})")};
                 },
                 3, "BuildSettings.json: lists no scenes"},
        BadInput{"scene_nested_too_deep",
                 [](auto& d) {
                     // Thirty times the limit of 1000 levels. The game must end with an error that
                     // starts with the object's path, not crash on the depth.
                     return Args{"--fresh", "--frames", "5", "--assets",
                                 SpoiltAssets(d, "scenes/GameStart.json", Nested(30000))};
                 },
                 1, "GameStart.json: object 'n/n/n"},
        BadInput{"scene_nested_too_deep_says_why",
                 [](auto& d) {
                     // Past the limit by only half, and this time the reason is expected. A row
                     // holds one message, so the path and the reason take two rows.
                     return Args{"--fresh", "--frames", "5", "--assets",
                                 SpoiltAssets(d, "scenes/GameStart.json", Nested(1500))};
                 },
                 1, "objects are nested more than 1000 levels deep"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs that start but do not go as asked.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunnerBadInputTest,
    ::testing::Values(BadInput{"a_target_that_does_not_exist",
                               [](auto& d) {
                                   // The tap is due at 0.2 s, well inside the 1 s run, so the
                                   // event is tried and fails for its missing target rather than
                                   // never coming up.
                                   return Args{"--fresh", "--seconds", "1", "--touch-script",
                                               Script(d, R"({"events": [{"time": 0.2, "kind": "tap",
                                     "target": "Canvas/NoSuchButton"}]})")};
                               },
                               1, "1 touch-script event(s) could not be carried out"},
                      BadInput{
                          "a_script_scene_that_never_opens",
                          [](auto& d) {
                              // Unlike 'Nowhere' above, this scene gets past the check of the
                              // build list, so the run starts and the failure shows only at its
                              // end.
                              return Args{"--fresh",
                                          "--seconds",
                                          "1",
                                          "--touch-script",
                                          Script(d, "{\"events\": [" + kTap + "]}"),
                                          "--script-scene",
                                          "AmusementPark"};
                          },
                          1, "the touch script never started: scene 'AmusementPark' never opened"},
                      BadInput{"a_level_that_is_not_won",
                               [](auto&) {
                                   // Eight seconds do not see level 1 won, so the run ends with 1
                                   // although nothing was wrong with its arguments.
                                   return Args{"--levels", "1", "--seconds", "8"};
                               },
                               1, "not every level was won"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunnerTest, ARunThatGoesAsAskedEndsWithItsSummaryAndZero) {
    const ProcessResult run =
        RunGame({"--level", "2", "--seconds", "21", "--script-scene", "MyMainScene",
                 "--touch-script", kAssets + "/touch/level02.json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // 21 s at 60 frames a second make 1260 frames. The run began at level 2, so level 3 in the
    // summary shows that the win was counted.
    EXPECT_NE(run.out.find("summary: 1260 frames, 21.00 s of game time, scene MyMainScene, "
                           "level 3, gems 35, 0 errors, 0 warnings"),
              std::string::npos)
        << run.out;
    // The verbose test below expects this same text, so the two together show that the line is
    // filtered by default and has not merely disappeared.
    EXPECT_EQ(run.out.find("Enable Balls Num"), std::string::npos) << "debug chatter is hidden";
    EXPECT_NE(run.out.find("panel SuccessPanel opened"), std::string::npos);
}

TEST(RunnerTest, VerbosePrintsTheWholeEngineLogAndErrorsCanBeAllowed) {
    const ProcessResult verbose = RunGame({"--fresh", "--seconds", "6", "--verbose"});
    EXPECT_EQ(verbose.exitCode, 0);
    EXPECT_NE(verbose.out.find("Enable Balls Num"), std::string::npos);

    const TempDirectory dir;
    const std::string script = Script(dir, R"({"events": [{"time": 0.2, "kind": "tap",
        "target": "Canvas/NoSuchButton"}]})");
    // The event that could not be carried out still fails the run; the logged error alone
    // would not with --allow-errors.
    const ProcessResult allowed =
        RunGame({"--fresh", "--seconds", "1", "--allow-errors", "--touch-script", script});
    EXPECT_EQ(allowed.exitCode, 1);
    // The exit code alone cannot tell which reason failed the run; the missing log message shows
    // that --allow-errors removed one of them.
    EXPECT_EQ(allowed.err.find("error(s) in the log"), std::string::npos) << allowed.err;
}

TEST(RunnerTest, HelpListsEveryOptionAndTheExitCodes) {
    const ProcessResult help = RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Fragments of the help text, spaces included: the last pins the line for exit code 4, which
    // the game returns when its store is in use.
    for (const char* text : {"--seconds S", "--levels N", "--snapshot-every S DIR",
                             "--prefs-wait S", "Exit status:", "  4  another copy of the game"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace apptest

/*
 * Turns the runner's arguments into a RunnerOptions by way of a table. Parse finds the row for
 * each name, hands the row's read step the arguments that follow it, and moves on past them. The
 * read steps use the shared value readers, which throw UsageError with the refused text. Check
 * runs once after the last argument, so the rules between options do not depend on the order they
 * were typed in, and it fills in what is still open. HelpText walks the same rows, so the help
 * shows what the parser accepts.
 */
#include "app/runner/RunnerOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/runner/CrossPromotionServer.h"
#include "app/runner/ExitCode.h"
#include "platform/engine/Format.h"
#include "platform/net/Url.h"

namespace {

// A value in full: no blanks, signs, exponents or trailing text left over.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
    // Empty text needs its own test because all_of is true for an empty range. The digit test
    // comes before from_chars, which would take a leading minus sign for a signed type.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still be too large for T. from_chars then reports an out-of-range error, so
    // 99999999999 is refused for a 32-bit int instead of being wrapped or cut short.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

using Values = std::span<const std::string>;

// Tests a URL as soon as its option is read. The --cp-server row stores its text untested instead,
// because Check tests that address once it is settled.
std::string ReadHttpUrl(std::string_view option, const std::string& text) {
    if (!engine::Url::IsAbsoluteHttpUrl(text)) {
        throw UsageError(std::string(option) + " needs an http(s) URL, got " + Quoted(text));
    }
    return text;
}

// The order of the rows is the order in the help text. A read step may index v up to the number of
// value names in its row, since Parse passes a span of exactly that length; a row that reads v[1]
// must therefore name two values. Repeating an option overwrites the earlier value, except for
// --pref, which appends. The vector is built during static initialization, so static initializers
// in other source files must not rely on it.
const std::vector<RunnerOption> kOptions{
    {"--seconds",
     {"S"},
     "stop after S seconds of running (default 20 without --frames)",
     [](RunnerOptions& o, Values v) {
         o.seconds = RunnerCommandLine::ReadSeconds("--seconds", v[0]);
     }},
    {"--frames",
     {"N"},
     "stop after N frames",
     [](RunnerOptions& o, Values v) { o.frames = RunnerCommandLine::ReadCount("--frames", v[0]); }},
    {"--realtime",
     {},
     "run at the target frame rate in real time (default: fast-forward\n"
     "on a fake clock, 60 frames per second of game time)",
     [](RunnerOptions& o, Values) { o.realtime = true; }},
    {"--fresh",
     {},
     "start from an empty, in-memory preference store",
     [](RunnerOptions& o, Values) { o.fresh = true; }},
    {"--prefs",
     {"FILE"},
     "preference store file (default: $SANDTRUCK_PREFS, else\n"
     "$XDG_DATA_HOME/sandtruck/prefs.sqlite); one copy of the game at a time",
     [](RunnerOptions& o, Values v) { o.prefs = RunnerCommandLine::ReadPath("--prefs", v[0]); }},
    {"--prefs-wait",
     {"S"},
     "when another copy of the game has the store open, wait up to S\n"
     "seconds for it to close instead of refusing to start",
     [](RunnerOptions& o, Values v) {
         o.prefsWait = RunnerCommandLine::ReadSeconds("--prefs-wait", v[0]);
     }},
    {"--assets",
     {"DIR"},
     "game data folder (default: the source tree's assets/)",
     [](RunnerOptions& o, Values v) { o.assets = RunnerCommandLine::ReadPath("--assets", v[0]); }},
    {"--touch-script",
     {"FILE"},
     "play the finger events of a touch script (see\n"
     "platform/input/README.md), timed from the start of the run",
     [](RunnerOptions& o, Values v) {
         o.touchScript = RunnerCommandLine::ReadPath("--touch-script", v[0]);
     }},
    {"--script-scene",
     {"NAME"},
     "start the touch script when scene NAME opens instead (the\n"
     "level scripts are timed from the opening of MyMainScene)",
     [](RunnerOptions& o, Values v) {
         // An empty argument still counts as a value for Parse, so it has to be refused here.
         if (v[0].empty()) {
             throw UsageError("--script-scene needs a scene name");
         }
         o.scriptScene = v[0];
     }},
    {"--level",
     {"N"},
     "start a fresh game at saved level N (with the normal-level count\n"
     "of a player who got there), so a level's script can be played alone",
     [](RunnerOptions& o, Values v) { o.level = RunnerCommandLine::ReadLevel("--level", v[0]); }},
    {"--levels",
     {"N"},
     "play the shipped touch scripts of levels 1 to N in a row from a fresh\n"
     "store, through the result panel; one line per level, and a failing\n"
     "exit status when one is not won",
     [](RunnerOptions& o, Values v) { o.levels = RunnerCommandLine::ReadLevel("--levels", v[0]); }},
    {"--snapshot",
     {"FILE.svg"},
     "draw the level as it stands at the end of the run",
     [](RunnerOptions& o, Values v) {
         o.snapshot = RunnerCommandLine::ReadPath("--snapshot", v[0]);
     }},
    {"--snapshot-every",
     {"S", "DIR"},
     "draw the level every S seconds of game time into DIR/snapshot-0001.svg,\n"
     "snapshot-0002.svg, ...",
     [](RunnerOptions& o, Values v) {
         // Braced initializers are evaluated from left to right, so when both values are bad the
         // message is about the interval, not the directory.
         o.snapshotEvery =
             SnapshotSeries{RunnerCommandLine::ReadPositiveSeconds("--snapshot-every", v[0]),
                            RunnerCommandLine::ReadPath("--snapshot-every", v[1])};
     }},
    {"--scene",
     {"NAME"},
     "open scene NAME first instead of the start-up scene (for example\n"
     "AmusementPark, to play the park from a stored save)",
     [](RunnerOptions& o, Values v) {
         if (v[0].empty()) {
             throw UsageError("--scene needs a scene name");
         }
         o.scene = v[0];
     }},
    {"--pref",
     {"KEY=VALUE"},
     "store KEY before the run (a whole number as an integer, anything\n"
     "else as text); may be given several times",
     [](RunnerOptions& o, Values v) {
         // The split is at the first equals sign, so the value may hold more of them: "a=b=c"
         // stores "b=c" under "a", and "a=" stores an empty text. An equals sign at position 0
         // would mean an empty key and is refused.
         const auto equals = v[0].find('=');
         if (equals == std::string::npos || equals == 0) {
             throw UsageError("--pref needs KEY=VALUE, got '" + v[0] + "'");
         }
         o.storedPrefs.emplace_back(v[0].substr(0, equals), v[0].substr(equals + 1));
     }},
    {"--clock",
     {"\"yyyy-MM-dd HH:mm:ss\""},
     "the wall clock (UTC) starts at that time and runs with the game;\n"
     "a later time in a second run is time spent away from the game",
     [](RunnerOptions& o, Values v) {
         // Parsed into a local first, so the option is set only from a time that was read
         // successfully.
         engine::LocalDateTime start;
         if (!engine::Format::TryParseDateTime(v[0], start)) {
             throw UsageError("--clock needs \"yyyy-MM-dd HH:mm:ss\", got '" + v[0] + "'");
         }
         o.clock = start;
     }},
    {"--cp-server",
     {"URL"},
     "base URL of the cross-promotion server (default:\n"
     "$SANDTRUCK_CP_SERVER; without one the module stays hidden and\n"
     "sends nothing). A local fake for trying it out:\n"
     "build/<preset>/tests/cp_fake_server",
     [](RunnerOptions& o, Values v) { o.cpServer = v[0]; }},
    {"--ravo-exchange",
     {"URL"},
     "base URL of the Ravo ad exchange (both region endpoints are\n"
     "URL/union/v2/list); without it native ads ask nobody and fail\n"
     "quietly. The icon that asks for ads shows with --ads bridge.\n"
     "A local fake: build/<preset>/tests/ravo_fake_exchange",
     [](RunnerOptions& o, Values v) { o.ravoExchange = ReadHttpUrl("--ravo-exchange", v[0]); }},
    {"--ravo-region",
     {"CODE"},
     "the region the Ravo tracking stand-in reports (default US, which\n"
     "has no native ads; IN, ID, MY, PH, TW, RU, TH and VN have them)",
     [](RunnerOptions& o, Values v) {
         if (v[0].empty()) {
             throw UsageError("--ravo-region needs a region code");
         }
         o.ravoRegion = v[0];
     }},
    {"--ravo-ip-echo",
     {"URL"},
     "address-echo service for the bid request's device address\n"
     "(default: none, the address is sent empty)",
     [](RunnerOptions& o, Values v) { o.ravoIpEcho = ReadHttpUrl("--ravo-ip-echo", v[0]); }},
    {"--ads",
     {"SCRIPT"},
     "run with ads: the remote configuration arrives after 1 s and picks\n"
     "a network, and the stand-in networks answer as SCRIPT says, a\n"
     "comma-separated list of:\n"
     "  mediation    the mediation network (the default)\n"
     "  bridge       the maker's ad bridge\n"
     "  grant[=N]    a shown rewarded ad pays after N frames (default 30)\n"
     "  deny         a shown rewarded ad closes without paying\n"
     "  never        a shown rewarded ad never answers\n"
     "  nofill       every ad load fails with no fill\n"
     "e.g. --ads bridge,grant=10; without --ads no network starts",
     [](RunnerOptions& o, Values v) {
         std::string error;
         // An empty result means the script was refused; the text left in error then becomes the
         // end of the usage message.
         o.ads = AdsScript::Parse(v[0], error);
         if (!o.ads) {
             throw UsageError("--ads: " + error);
         }
     }},
    {"--deployment",
     {"FILE"},
     "deployment settings: SDK keys and test ids, a JSON object of text\n"
     "values (default: $SANDTRUCK_DEPLOYMENT)",
     [](RunnerOptions& o, Values v) {
         o.deployment = RunnerCommandLine::ReadPath("--deployment", v[0]);
     }},
    {"--verbose",
     {},
     "print the whole engine log (default: the [frame ...] lines, warnings\nand errors)",
     [](RunnerOptions& o, Values) { o.verbose = true; }},
    {"--allow-errors",
     {},
     "an error in the log does not make the exit status fail",
     [](RunnerOptions& o, Values) { o.allowErrors = true; }},
    {"--help", {}, "this text", [](RunnerOptions& o, Values) { o.help = true; }},
};

// Looks a name up by full match and returns a pointer into kOptions, which stays valid because the
// table never changes, or null for an unknown name. Neither a shortened name nor a joined form
// such as "--frames=5" matches.
const RunnerOption* Find(std::string_view name) {
    if (name == "-h") {
        // The short form is mapped to the long one before the search, so it needs no row of its
        // own and the help does not list it.
        name = "--help";
    }
    for (const RunnerOption& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<RunnerOption>& RunnerCommandLine::Table() {
    return kOptions;
}

// Reads a decimal number such as "2.5" or "0" and requires the whole text to be used. In the fixed
// format "1e3" stops at the "e" and is refused, while "5s" fails the same way at the "s".
double RunnerCommandLine::ReadSeconds(std::string_view option, const std::string& text) {
    double value = 0.0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    // from_chars accepts "inf" and "nan" as numbers, so the finite test is needed besides the
    // error and end tests. The sign test comes last, when the value is known to be a real number.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) ||
        value < 0.0) {
        throw UsageError(std::string(option) + " needs a number of seconds of at least 0, got " +
                         Quoted(text));
    }
    return value;
}

// Builds on ReadSeconds and additionally refuses zero, for options where the number is an interval
// and not a limit.
double RunnerCommandLine::ReadPositiveSeconds(std::string_view option, const std::string& text) {
    const double value = ReadSeconds(option, text);
    if (!(value > 0.0)) {
        throw UsageError(std::string(option) + " needs a number of seconds above 0, got " +
                         Quoted(text));
    }
    return value;
}

// Zero is a valid count and leading zeros are allowed, so "007" gives 7.
long RunnerCommandLine::ReadCount(std::string_view option, const std::string& text) {
    const std::optional<long> value = ParseWhole<long>(text);
    if (!value) {
        throw UsageError(std::string(option) + " needs a whole number of at least 0, got " +
                         Quoted(text));
    }
    return *value;
}

// Levels are counted from 1 here, so "0" parses as a number but is still refused.
int RunnerCommandLine::ReadLevel(std::string_view option, const std::string& text) {
    const std::optional<int> value = ParseWhole<int>(text);
    if (!value || *value < 1) {
        throw UsageError(std::string(option) + " needs a level number of at least 1, got " +
                         Quoted(text));
    }
    return *value;
}

// Only an empty path is refused. Whether the file or folder exists is not tested at this point.
std::filesystem::path RunnerCommandLine::ReadPath(std::string_view option,
                                                  const std::string& text) {
    if (text.empty()) {
        throw UsageError(std::string(option) + " needs a path");
    }
    return text;
}

// Options that are not mentioned keep their value from the defaults. The first bad argument
// throws, so the caller never receives a half-read result.
RunnerOptions RunnerCommandLine::Parse(std::span<const std::string> arguments,
                                       RunnerOptions defaults) {
    RunnerOptions options = std::move(defaults);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        const RunnerOption* option = Find(name);
        if (!option) {
            throw UsageError("unknown option " + Quoted(name));
        }
        const std::size_t count = option->values.size();
        // This test must come before subspan, whose behaviour is undefined past the end. The
        // subtraction cannot wrap because i is below the size. For "--snapshot-every 5" alone, 2 -
        // 0 - 1 leaves 1 argument where 2 are needed, so it is refused.
        if (arguments.size() - i - 1 < count) {
            throw UsageError(name + " needs " +
                             (count == 1 ? "a value" : std::to_string(count) + " values"));
        }
        // Values are taken as they stand, even if they look like options: "--prefs --fresh" names
        // a file called "--fresh".
        option->read(options, arguments.subspan(i + 1, count));
        // Skips the values; the loop's own increment skips the name.
        i += count;
    }
    // With --help the rules between options are not applied, so a contradictory command line still
    // shows the help. An unknown option or a bad value has already thrown by now.
    if (!options.help) {
        Check(options);
    }
    return options;
}

// Takes the options by reference because it also completes them: it settles the cross-promotion
// address and the default run length.
void RunnerCommandLine::Check(RunnerOptions& o) {
    const bool ownStore = o.fresh || o.level || o.levels;
    if (o.prefs && ownStore) {
        // Names the first of the three that is set, in this fixed order, so "--level 3 --prefs x"
        // complains about --level.
        throw UsageError(std::string(o.fresh   ? "--fresh"
                                     : o.level ? "--level"
                                               : "--levels") +
                         " starts from a fresh store in memory; it does not go with --prefs");
    }
    if (o.level && o.levels) {
        throw UsageError("--level and --levels do not go together");
    }
    if (o.levels && o.touchScript) {
        throw UsageError(
            "--levels plays the shipped level scripts; it does not go with "
            "--touch-script");
    }
    if (o.scriptScene && !o.touchScript) {
        throw UsageError("--script-scene needs --touch-script");
    }
    // Runs even when the option was not given, so an address that came from elsewhere is tested
    // too. That is why it must come before the test, and why the message does not name
    // --cp-server.
    o.cpServer = app::CrossPromotionServer(o.cpServer);
    if (o.cpServer && !app::IsCrossPromotionServerUrl(*o.cpServer)) {
        throw UsageError("the cross-promotion server must be an http(s) URL, got '" + *o.cpServer +
                         "'");
    }
    // The default limit applies only when nothing else bounds the run. What counts is whether an
    // option was given, not its value: "--frames 0" is enough to leave seconds unset.
    if (!o.seconds && !o.frames && !o.levels) {
        o.seconds = 20.0;
    }
}

std::string RunnerCommandLine::HelpText() {
    std::string text =
        "usage: sandtruck [options]\n"
        "\n"
        "Runs the game headless from its start-up scene and prints the [frame ...] lines of\n"
        "the engine log, its warnings and its errors, then one summary line.\n"
        "\n";
    constexpr std::size_t kColumn = 18;
    for (const RunnerOption& option : kOptions) {
        std::string head = "  " + std::string(option.name);
        for (const std::string_view value : option.values) {
            head += " " + std::string(value);
        }
        const std::string indent(kColumn, ' ');
        // Keeps at least two blanks between a head and its help. "  --seconds S" has 13 characters
        // and is padded with 5 blanks; "  --pref KEY=VALUE" has 18, so its help starts on the next
        // line.
        if (head.size() + 1 >= kColumn) {
            text += head + "\n" + indent;
        } else {
            text += head + std::string(kColumn - head.size(), ' ');
        }
        // Copies character by character so that each line break inside a help text is followed by
        // the indent and the lines stay in one column.
        for (const char c : option.help) {
            text += c;
            if (c == '\n') {
                text += indent;
            }
        }
        text += "\n";
    }
    text += "\nThe run also ends when the game quits.\n\nExit status:\n";
    for (const auto& [code, meaning] : ExitCodes()) {
        text += "  " + std::to_string(static_cast<int>(code)) + "  " + std::string(meaning) + "\n";
    }
    return text;
}

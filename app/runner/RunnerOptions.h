#pragma once
// The headless runner's command line. Every option is one row of the option table in
// RunnerOptions.cpp: its name, the names of its values, its help text and the step that reads
// its values into RunnerOptions. To add an option, add a field here and a row there; --help,
// the parser and the error messages follow from the row.
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/runner/AdsScript.h"
#include "platform/engine/LocalDateTime.h"

// A command line the runner refuses: reported with a pointer to --help, exit status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SnapshotSeries {
    double seconds = 0.0;  // of game time between two pictures
    std::filesystem::path directory;
};

struct RunnerOptions {
    std::optional<double> seconds;
    std::optional<long> frames;
    bool realtime = false;
    bool fresh = false;
    bool verbose = false;
    bool allowErrors = false;
    std::filesystem::path assets;
    std::optional<std::filesystem::path> prefs;
    double prefsWait = 0.0;  // seconds to wait for another copy of the game to let go
    std::optional<std::filesystem::path> touchScript;
    std::optional<std::string> scriptScene;  // the script waits for this scene to open
    std::optional<int> level;                // a fresh game at this saved level
    std::optional<int> levels;               // play the shipped level scripts 1..N
    std::optional<std::filesystem::path> snapshot;
    std::optional<SnapshotSeries> snapshotEvery;
    std::optional<std::string> cpServer;      // the cross-promotion server's base URL
    std::optional<std::string> ravoExchange;  // the Ravo ad exchange's base URL
    std::optional<std::string> ravoIpEcho;    // the address-echo service of the bid request
    std::string ravoRegion = "US";            // what the Ravo tracking stand-in answers
    std::optional<std::string> scene;         // opened first instead of the start-up scene
    std::vector<std::pair<std::string, std::string>> storedPrefs;  // --pref, stored first
    std::optional<engine::LocalDateTime> clock;                    // the wall clock's start
    std::optional<AdsScript> ads;                                  // the stand-in networks' script
    std::optional<std::filesystem::path> deployment;               // SDK keys and test ids
    bool help = false;
};

// One row of the option table.
struct RunnerOption {
    std::string_view name;                 // "--seconds"
    std::vector<std::string_view> values;  // names of its values for --help; none for a switch
    std::string_view help;                 // may hold line breaks; indented by --help
    // Reads the option's values (as many as `values` names) into the options; throws
    // UsageError for a value it refuses.
    std::function<void(RunnerOptions&, std::span<const std::string>)> read;
};

class RunnerCommandLine {
  public:
    static const std::vector<RunnerOption>& Table();
    // Reads the arguments (without the program name) over `defaults`, then checks the
    // options against each other. Throws UsageError.
    static RunnerOptions Parse(std::span<const std::string> arguments, RunnerOptions defaults);
    static std::string HelpText();

    // Value readers shared by the rows; each names the option in its message.
    static double ReadSeconds(std::string_view option, const std::string& text);
    static double ReadPositiveSeconds(std::string_view option, const std::string& text);
    static long ReadCount(std::string_view option, const std::string& text);
    static int ReadLevel(std::string_view option, const std::string& text);
    static std::filesystem::path ReadPath(std::string_view option, const std::string& text);

  private:
    static void Check(RunnerOptions& options);
};

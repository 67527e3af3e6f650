#pragma once
// What the fake-server programs share: their command line ("--port N", "--seconds S" and, for
// a program that runs the game as its child, "-- COMMAND...") and stopping on Ctrl-C.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace faketool {

struct Options {
    int port = 0;        // 0: a free port
    double seconds = 0;  // 0: until stopped
    std::vector<std::string> command;
};

// The options, or none after printing `usage` (to stdout for --help, with an error to stderr
// otherwise); `exitCode` is then 0 for --help and 2 for a bad command line.
std::optional<Options> ParseOptions(int argc, char** argv, std::string_view usage,
                                    bool takesCommand, int& exitCode);

// From here on SIGINT and SIGTERM only set the flag that StopRequested reads.
void StopOnSignals();
bool StopRequested();

}  // namespace faketool

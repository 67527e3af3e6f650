/*
 * Reads the command line in one pass from left to right, so the first bad argument or --help ends
 * it and a repeated option keeps its last value. Signals are only noted in a flag, which a
 * program's main loop has to poll.
 */
#include "tests/tools/FakeServerTool.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <iostream>
#include <system_error>

namespace faketool {
namespace {

// The type a signal handler may portably write; volatile makes each poll read it afresh.
volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) {
    stopRequested = 1;
}

bool ParsePort(std::string_view text, int& port) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be a number: "80x" stops at the x and is refused, as is 65536.
    return error == std::errc() && end == text.data() + text.size() && port >= 0 && port <= 65535;
}

bool ParseSeconds(std::string_view text, double& seconds) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars also accepts "inf" and "nan", which are ruled out here.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) &&
           seconds >= 0;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string_view usage,
                                    bool takesCommand, int& exitCode) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--port" && hasValue && ParsePort(argv[i + 1], options.port)) {
            ++i;
        } else if (a == "--seconds" && hasValue && ParseSeconds(argv[i + 1], options.seconds)) {
            ++i;
        } else if (a == "--" && takesCommand && hasValue) {
            // Everything after "--" belongs to the command, even words such as "--port", so
            // parsing stops.
            options.command.assign(argv + i + 1, argv + argc);
            break;
        } else if (a == "--help") {
            std::cout << usage;
            exitCode = 0;
            return std::nullopt;
        } else {
            const bool known = a == "--port" || a == "--seconds" || (a == "--" && takesCommand);
            std::cerr << (known ? "missing or bad value after '" : "unknown argument '") << a
                      << "'\n"
                      << usage;
            exitCode = 2;
            return std::nullopt;
        }
    }
    return options;
}

void StopOnSignals() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

bool StopRequested() {
    return stopRequested != 0;
}

}  // namespace faketool

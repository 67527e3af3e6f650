// The game, headless: starts in the start-up scene (build index 0) and runs frames on a fake
// clock at 60 frames per second of game time (as fast as the machine allows), or in real time.
// The command line is app/runner/RunnerOptions; the run itself app/runner/GameRun.
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/ExitCode.h"
#include "app/runner/GameRun.h"
#include "app/runner/RunnerOptions.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    RunnerOptions defaults;
    defaults.assets = GAME_ASSETS_DIR;
    RunnerOptions options;
    try {
        options = RunnerCommandLine::Parse(arguments, defaults);
    } catch (const UsageError& error) {
        std::cerr << "sandtruck: " << error.what() << " (see --help)\n";
        return static_cast<int>(ExitCode::Usage);
    }
    if (options.help) {
        std::cout << RunnerCommandLine::HelpText();
        return static_cast<int>(ExitCode::Ok);
    }
    return static_cast<int>(GameRun(std::move(options)).Run());
}

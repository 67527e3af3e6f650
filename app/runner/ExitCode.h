#pragma once
#include <array>
#include <string_view>
#include <utility>

// What the runner's exit status says.
enum class ExitCode {
    Ok = 0,          // the run went as asked
    RunFailed = 1,   // an error was logged, a touch-script event could not be carried out, a
                     // scene or level failed to load, or a level of --levels was not won
    Usage = 2,       // the command line was refused
    BadInput = 3,    // the game data or a touch script could not be read
    StoreInUse = 4,  // another copy of the game has the preference store open
};

inline constexpr std::array<std::pair<ExitCode, std::string_view>, 5> ExitCodes() {
    return {{
        {ExitCode::Ok, "the run went as asked"},
        {ExitCode::RunFailed,
         "something failed: an error was logged (unless --allow-errors), a touch-script\n"
         "     event could not be carried out, the script's scene never opened, a scene or\n"
         "     level failed to load, or a level of --levels was not won"},
        {ExitCode::Usage, "the command line was refused"},
        {ExitCode::BadInput, "the game data or a touch script could not be read"},
        {ExitCode::StoreInUse, "another copy of the game has the preference store open"},
    }};
}

#pragma once
// One headless run of the game as the command line asks: the store, the runtime, the fingers,
// the frame loop, the watchers that tell the story in the log, the pictures, and at the end
// one summary line and the exit status.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/ExitCode.h"
#include "app/runner/FingerTrail.h"
#include "app/runner/RunnerOptions.h"

namespace engine {
class FakeWallClock;
class PreferenceStore;
class ScopedWallClock;
class Runtime;
class TouchScriptPlayer;
}  // namespace engine
class LevelPlaylist;
class RunnerLog;

class GameRun {
  public:
    explicit GameRun(RunnerOptions options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    ExitCode Run();

  private:
    // The store the options ask for; none (with the message said) when another copy of the
    // game has it.
    std::shared_ptr<engine::PreferenceStore> OpenStore() const;
    // Build list, scripts and the first scene; an exit code when the run cannot start.
    std::optional<ExitCode> Prepare(engine::Runtime& runtime, engine::PreferenceStore& store);
    bool Done(const engine::Runtime& runtime) const;
    // The --pref values: whole numbers as integers, anything else as text.
    void StorePreferences(engine::PreferenceStore& store) const;
    void Loop(engine::Runtime& runtime);
    void Picture(const engine::Runtime& runtime, const std::filesystem::path& file) const;
    // What did not go as asked, apart from errors in the log.
    std::vector<std::string> Failures() const;
    ExitCode Finish(engine::Runtime& runtime);

    RunnerOptions options_;
    std::shared_ptr<RunnerLog> log_;
    std::unique_ptr<engine::TouchScriptPlayer> finger_;
    std::unique_ptr<LevelPlaylist> playlist_;
    FingerTrail trail_;
    bool scriptStarted_ = true;
    std::shared_ptr<engine::FakeWallClock> wallClock_;
    std::unique_ptr<engine::ScopedWallClock> installedClock_;
};

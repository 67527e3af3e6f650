#pragma once
// --levels N: plays the shipped touch scripts of levels 1 to N in a row, each from the moment
// its level is built, through the result panel into the next level, and prints one line per
// level: won or lost, stars, gems paid, balls brought to the truck.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelBehaviour.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/input/TouchScript.h"
#include "platform/input/TouchScriptPlayer.h"

class LevelPlaylist {
  public:
    // Game time a level may take from its build to its result before it counts as not won.
    static constexpr double kLevelSeconds = 90.0;

    // The scripts <assets>/touch/level01.json ... for levels 1 to `count`. Throws UsageError
    // when there are fewer, TouchScriptError when one cannot be read.
    LevelPlaylist(const std::filesystem::path& assets, int count);

    // Once per frame, after the step.
    void Check(const engine::Runtime& runtime);

    bool finished() const { return state_ == State::Done || state_ == State::Failed; }
    bool allWon() const { return state_ == State::Done; }
    // Events of the scripts that could not be carried out.
    const std::vector<std::string>& errors() const { return errors_; }
    // A closing line when the run ended before the playlist did; none otherwise.
    std::optional<std::string> Unfinished() const;

  private:
    enum class State { WaitingForLevel, Playing, Collecting, Done, Failed };

    void Start(LevelBehaviour& level, double now);
    void Report(const std::string& outcome);
    void TakeErrors();
    std::string Name() const;

    std::vector<engine::TouchScript> scripts_;
    std::unique_ptr<engine::TouchScriptPlayer> finger_;
    std::vector<std::string> errors_;
    std::size_t errorsTaken_ = 0;  // of the current finger's errors
    State state_ = State::WaitingForLevel;
    int current_ = 1;  // the level being played, from 1
    engine::Handle<LevelBehaviour> playing_;
    std::string levelName_;
    double deadline_ = 0.0;
    int gemsAtStart_ = 0;
    int stars_ = 0;
    int balls_ = 0;
    bool bonus_ = false;
};

#pragma once
// One headless run of the game as the command line asks: the store, the runtime, the fingers,
// the frame loop, the watchers that tell the story in the log, the pictures, and at the end
// one summary line and the exit status.
#include <memory>

#include "app/runner/ExitCode.h"
#include "app/runner/RunnerOptions.h"

class GameRun {
  public:
    explicit GameRun(RunnerOptions options);
    ExitCode Run();

  private:
    RunnerOptions options_;
};

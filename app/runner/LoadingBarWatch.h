#pragma once
// Prints the start-up loading bar's label when it reaches a new tenth (and its last value), so
// the run's log shows the bar without a line per frame.
#include <string>

#include "platform/engine/Runtime.h"

class LoadingBarWatch {
  public:
    void Check(const engine::Runtime& runtime);

  private:
    std::string last_;
    int lastTenth_ = -1;
};

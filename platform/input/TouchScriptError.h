#pragma once
#include <stdexcept>

namespace engine {

// A touch script that cannot be read; the message names the file and the event.
class TouchScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Thrown into a task whose wait was cancelled, whose promise was cancelled, or whose owner died.
// Fire-and-forget tasks drop it silently: a cancelled wait is how a task is told to stop, not a
// fault.
class OperationCanceledError : public std::runtime_error {
  public:
    OperationCanceledError() : std::runtime_error("the operation was cancelled") {}
    explicit OperationCanceledError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine

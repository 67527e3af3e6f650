#pragma once
#include <functional>
#include <memory>

#include "platform/async/CancellationRegistration.h"

namespace engine {

namespace detail {
class CancellationState;
}

// The observing side of a CancellationSource: a copyable, thread-safe view of its flag. A
// default token (or None()) is never cancelled. Waits that take a token check it in the frame's
// async phase and end with OperationCanceledError once it is set.
class CancellationToken {
  public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state);

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    // False for a token that nothing can ever cancel.
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Throws OperationCanceledError when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Runs `callback` on the thread that cancels, or right here when cancellation was already
    // requested (the returned registration is then inactive). A callback registered on a
    // disposed source, or on a token that cannot be cancelled, never runs.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

  private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine

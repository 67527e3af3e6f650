#pragma once
#include <memory>

#include "platform/async/CancellationToken.h"

namespace engine {

namespace detail {
class CancellationState;
}

// Requests cancellation of the work that holds its tokens. Copies share one flag. Cancellation
// is one-way: to start over, make a new source (`cts = CancellationSource();`); waits on the old
// source's tokens keep the old flag and end as cancelled.
//
// Dispose drops the callbacks registered on its tokens without running them and stops the
// source from cancelling; a flag already set stays set. Cancel after Dispose does nothing, so
// "cancel, dispose, make a new one" and "dispose, cancel" are both safe.
class CancellationSource {
  public:
    CancellationSource();
    // Copies only (no moves), so that no handle is ever left without a flag.
    CancellationSource(const CancellationSource&) = default;
    CancellationSource& operator=(const CancellationSource&) = default;

    CancellationToken Token() const;
    void Cancel();
    bool IsCancellationRequested() const;
    void Dispose();
    bool IsDisposed() const;

  private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine

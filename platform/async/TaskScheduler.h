#pragma once
#include <coroutine>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/async/MainThreadPort.h"
#include "platform/engine/Runtime.h"

namespace engine {

class AsyncWait;
namespace detail {
class TaskFrame;
}

// The runtime service behind tasks: it knows every live task coroutine, checks the pending
// waits in the frame's async phase (and end-of-frame waits in the end-of-frame phase), and is
// the only place that resumes a suspended task, so that the rules hold everywhere:
//   - continuations run on the main thread;
//   - a task bound to an owner that has died is not resumed: it ends as cancelled;
//   - once the runtime is tearing down nothing is resumed, and the scheduler's destruction
//     destroys every task frame still suspended.
class TaskScheduler : public RuntimeService {
  public:
    explicit TaskScheduler(Runtime& runtime);
    ~TaskScheduler() override;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of the running engine; throws std::logic_error off its main thread.
    static TaskScheduler& ForCurrentRuntime();

    const TimeState& time() const { return runtime_.time(); }
    const std::shared_ptr<MainThreadPort>& port() const { return port_; }
    std::size_t liveTaskCount() const { return frames_.size(); }
    std::size_t pendingWaitCount() const;

    // ---- used by task frames and awaiters ----
    void Register(detail::TaskFrame& frame);
    void Unregister(detail::TaskFrame& frame);
    void Resume(detail::TaskFrame& frame);
    // Symmetric transfer from a finished task to the one awaiting it.
    std::coroutine_handle<> TransferTo(detail::TaskFrame& frame);
    void AddWait(AsyncWait& wait);
    void RemoveWait(AsyncWait& wait);

  private:
    bool resumptionStopped() const { return closing_ || runtime_.tearingDown(); }
    void Abandon(detail::TaskFrame& frame);
    void RunWaits(std::vector<AsyncWait*>& waits);

    Runtime& runtime_;
    std::shared_ptr<MainThreadPort> port_;
    std::unordered_set<detail::TaskFrame*> frames_;
    std::vector<AsyncWait*> asyncWaits_;  // null slots are compacted after each pass
    std::vector<AsyncWait*> endOfFrameWaits_;
    bool closing_ = false;
    bool inPass_ = false;
};

}  // namespace engine

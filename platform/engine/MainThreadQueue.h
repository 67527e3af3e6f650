#pragma once
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Actions posted from any thread, run on the main thread in the frame loop, first in first out.
// Actions posted while the queue drains wait for the next drain.
class MainThreadQueue {
  public:
    void Post(std::function<void()> action) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(action));
    }
    // Swaps the pending actions out and returns them, so that running them takes no lock.
    std::vector<std::function<void()>> TakeAll() {
        std::lock_guard lock(mutex_);
        std::vector<std::function<void()>> out;
        out.swap(pending_);
        return out;
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine

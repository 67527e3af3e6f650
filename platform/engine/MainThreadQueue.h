#pragma once
#include <atomic>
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
        posted_.store(true, std::memory_order_release);
    }
    // Swaps the pending actions into `into` (empty, its capacity kept for the next posts). Takes
    // no lock while nothing was posted: an action posted meanwhile waits for the next drain,
    // like one posted just after it.
    void Drain(std::vector<std::function<void()>>& into) {
        if (!posted_.load(std::memory_order_acquire)) {
            return;
        }
        std::lock_guard lock(mutex_);
        into.swap(pending_);
        posted_.store(false, std::memory_order_relaxed);
    }
    bool empty() const {
        std::lock_guard lock(mutex_);
        return pending_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::atomic<bool> posted_{false};
};

}  // namespace engine

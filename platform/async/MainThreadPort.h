#pragma once
#include <functional>
#include <mutex>
#include <thread>

#include "platform/engine/MainThreadQueue.h"

namespace engine {

// The way back to a runtime's main thread for completions that happen elsewhere. Owned by the
// task scheduler and shared with every promise; closed when the scheduler goes, after which
// posts are dropped, so a worker finishing late never touches a runtime that is gone.
class MainThreadPort {
  public:
    MainThreadPort(MainThreadQueue& queue, std::thread::id mainThread);

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Queues `action` for the next drain of the main-thread queue (frame phase 6); false when
    // the port is closed and the action was dropped.
    bool Post(std::function<void()> action);
    void Close();
    bool closed() const;

  private:
    mutable std::mutex mutex_;
    MainThreadQueue* queue_;
    const std::thread::id mainThread_;
};

}  // namespace engine

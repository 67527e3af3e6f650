#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine::detail {

// The shared flag behind a CancellationSource and its tokens, with the callbacks registered on
// it. Every member is safe to call from any thread. Callbacks run on the thread that cancels, in
// registration order, outside the lock, so they may register or unregister others.
class CancellationState {
  public:
    bool IsCancellationRequested() const { return cancelled_.load(std::memory_order_acquire); }
    bool IsDisposed() const;

    void Cancel();
    // Forgets the callbacks without running them; later Cancel calls do nothing.
    void Dispose();

    // Returns the registration id, or 0 when the callback will never be kept: it ran at once
    // (already cancelled) or the state is disposed.
    std::uint64_t Register(std::function<void()> callback);
    // After this returns the callback is not running and will not run, unless it is the
    // callback that is unregistering itself.
    void Unregister(std::uint64_t id);

  private:
    using Entry = std::pair<std::uint64_t, std::function<void()>>;
    bool TakeNext(Entry& next);

    std::atomic<bool> cancelled_{false};
    mutable std::mutex mutex_;
    std::condition_variable callbackDone_;
    bool disposed_ = false;
    std::uint64_t nextId_ = 1;
    std::vector<Entry> callbacks_;
    std::uint64_t runningId_ = 0;
    std::thread::id runningOn_;
};

}  // namespace engine::detail

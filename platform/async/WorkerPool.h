#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/Runtime.h"

namespace engine {

// A few background threads for blocking work (file reads, decoding, blocking network calls),
// shared by the whole runtime. Game code reaches it through RunOnWorker, which brings the result
// back to the main thread; Post is the raw queue underneath.
//
// Jobs run in the order they were posted, several at a time. When the runtime ends, jobs that
// have not started are dropped and running ones are waited for, so a job must not block for
// ever. A job must not touch main-thread objects: it hands its result back instead.
class WorkerPool : public RuntimeService {
  public:
    explicit WorkerPool(Runtime& runtime);
    WorkerPool(Runtime& runtime, std::size_t threads);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Thread-safe. An exception escaping a job is written to the error log.
    void Post(std::function<void()> job);
    std::size_t threadCount() const { return threads_.size(); }

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine

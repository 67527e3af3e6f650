/*
 * Runs posted jobs on a fixed set of threads that share one queue. Post appends under the mutex
 * and wakes one thread; each thread loops in Run, takes the front job and calls it with the lock
 * released. The destructor raises the stop flag, empties the queue and joins the threads.
 */
#include "platform/async/WorkerPool.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/engine/SafeCall.h"

namespace engine {

namespace {
std::size_t DefaultThreadCount() {
    // The count may be 0 when the platform cannot tell, which gives 2 threads; 16 cores give 4.
    const std::size_t cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores, 2, 4);
}
}  // namespace

WorkerPool::WorkerPool(Runtime& runtime) : WorkerPool(runtime, DefaultThreadCount()) {}

WorkerPool::WorkerPool(Runtime& /*runtime*/, std::size_t threads) {
    threads_.reserve(std::max<std::size_t>(threads, 1));
    for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) {
        threads_.emplace_back([this] { Run(); });
    }
}

WorkerPool::~WorkerPool() {
    // Declared outside the locked block so that whatever the dropped jobs captured is destroyed
    // with the mutex free.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void WorkerPool::Post(std::function<void()> job) {
    if (!job) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::Run() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tested before the queue is touched, since a stop may wake the thread with no job to
            // take.
            if (stopping_) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        SafeCall("worker job", job);
    }
}

}  // namespace engine

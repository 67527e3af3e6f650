/*
 * Runs posted jobs one at a time on a lazily started thread. Post fills the queue and wakes Run,
 * which drops the lock around each job; WaitIdle sleeps until the queue is empty and no job is
 * running.
 */
#include "platform/sdk/SdkWorkerThread.h"

#include <exception>

#include "platform/engine/Debug.h"

namespace engine {

SdkWorkerThread::SdkWorkerThread(std::string name) : name_(std::move(name)) {}

// Run leaves only when the queue is empty, so the join also waits for jobs that queued jobs post.
SdkWorkerThread::~SdkWorkerThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void SdkWorkerThread::Post(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!thread_.joinable()) {
            // Started under the lock: Run blocks on the mutex until threadId_ is set, so no job
            // sees it unset.
            thread_ = std::thread([this] { Run(); });
            threadId_ = thread_.get_id();
        }
    }
    wake_.notify_one();
}

void SdkWorkerThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    // On the worker, the current job keeps running_ true, so waiting here would never end.
    if (std::this_thread::get_id() == threadId_) {
        return;
    }
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

bool SdkWorkerThread::IsThisThread() const {
    const std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == threadId_;
}

void SdkWorkerThread::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            return;  // stopping, and everything queued has run
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        // Unlocked so that the job can post more work and other threads are not held up.
        lock.unlock();
        // An SDK thread that dies takes the app with it; here the failure is only logged.
        try {
            job();
        } catch (...) {
            Debug::LogCaughtException(name_ + " thread");
        }
        lock.lock();
        // An empty queue alone does not mean idle, as the last job has already left it while it
        // runs; hence the separate flag.
        running_ = false;
        if (jobs_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace engine

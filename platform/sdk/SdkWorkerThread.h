#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// The thread an SDK stand-in calls back on, as the real SDKs use threads of their own: jobs run
// one at a time in the order they were posted. Started on the first post; the destructor runs
// what is queued and joins.
class SdkWorkerThread {
  public:
    explicit SdkWorkerThread(std::string name);
    ~SdkWorkerThread();
    SdkWorkerThread(const SdkWorkerThread&) = delete;
    SdkWorkerThread& operator=(const SdkWorkerThread&) = delete;

    void Post(std::function<void()> job);
    // Returns once every job posted before the call has run (at once on the worker itself).
    void WaitIdle();
    bool IsThisThread() const;

  private:
    void Run();

    const std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;  // a job is being run
    bool stopping_ = false;
    std::thread thread_;
    std::thread::id threadId_;
};

}  // namespace engine

#pragma once
// Machinery of HttpClient: the network thread. It owns one libcurl multi handle, runs every
// transfer on it and hands each outcome to the main thread through the runtime's port, so a
// completion never runs on the network thread and never after the runtime has gone.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/async/MainThreadPort.h"
#include "platform/net/HttpTransferState.h"

namespace engine {

class HttpClientWorker : public std::enable_shared_from_this<HttpClientWorker> {
  public:
    explicit HttpClientWorker(std::shared_ptr<MainThreadPort> port);
    ~HttpClientWorker();
    HttpClientWorker(const HttpClientWorker&) = delete;
    HttpClientWorker& operator=(const HttpClientWorker&) = delete;

    // Thread-safe. The thread starts with the first transfer.
    void Enqueue(std::shared_ptr<detail::HttpTransferState> transfer);
    // Thread-safe: makes the network thread look at its queue and abort flags now.
    void Wake();
    // Ends the thread; transfers still running are dropped without a completion.
    void Stop();
    // Thread-safe: the limit of connections to one server, applied on the network thread
    // before it starts the next transfers (0: no limit).
    void SetMaxHostConnections(long limit) { maxHostConnections_.store(limit); }
    // Transfers queued or running.
    std::size_t liveCount() const { return live_.load(); }

  private:
    struct Running;

    void Run();
    void StartQueued(std::vector<std::shared_ptr<detail::HttpTransferState>>& queued);
    void AbortFlagged();
    void CollectFinished();
    void Finish(void* easy, HttpResult result);
    void Deliver(const std::shared_ptr<detail::HttpTransferState>& transfer, HttpResult result);

    std::shared_ptr<MainThreadPort> port_;
    void* multi_ = nullptr;  // CURLM*, touched by the network thread only (wake-up excepted)
    std::mutex mutex_;
    std::vector<std::shared_ptr<detail::HttpTransferState>> queued_;
    bool stopping_ = false;
    std::thread thread_;
    std::atomic<std::size_t> live_{0};
    std::atomic<long> maxHostConnections_{0};
    long appliedMaxHostConnections_ = 0;                           // network thread only
    std::unordered_map<void*, std::unique_ptr<Running>> running_;  // by CURL*
};

}  // namespace engine

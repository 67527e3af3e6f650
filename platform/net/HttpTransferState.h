#pragma once
// Machinery of HttpClient: what the client's network thread and a transfer handle share.
#include <atomic>
#include <functional>
#include <memory>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResult.h"

namespace engine {

class HttpClientWorker;

namespace detail {

class HttpTransferState {
  public:
    using Completion = std::function<void(const HttpRequest&, const HttpResult&)>;

    HttpTransferState(HttpRequest request, Completion completion,
                      std::weak_ptr<HttpClientWorker> worker)
        : request(std::move(request)),
          completion(std::move(completion)),
          worker_(std::move(worker)) {}

    void RequestAbort();
    bool abortRequested() const { return abort_.load(std::memory_order_acquire); }

    // Written on the main thread before the transfer is queued, read by the network thread.
    const HttpRequest request;
    const Completion completion;

  private:
    std::atomic<bool> abort_{false};
    std::weak_ptr<HttpClientWorker> worker_;
};

}  // namespace detail
}  // namespace engine

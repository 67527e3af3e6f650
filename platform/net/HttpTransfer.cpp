/*
 * Ends a transfer early from its handle: the shared flag is raised, then the worker is woken if it
 * still exists.
 */
#include "platform/net/HttpTransfer.h"

#include <utility>

#include "platform/net/HttpClientWorker.h"
#include "platform/net/HttpTransferState.h"

namespace engine {

HttpTransfer::HttpTransfer(std::shared_ptr<detail::HttpTransferState> state)
    : state_(std::move(state)) {}

void HttpTransfer::Abort() const {
    if (state_) {
        state_->RequestAbort();
    }
}

void detail::HttpTransferState::RequestAbort() {
    // Stored before the wake, so the woken thread can already see the request.
    abort_.store(true, std::memory_order_release);
    if (const std::shared_ptr<HttpClientWorker> worker = worker_.lock()) {
        worker->Wake();
    }
}

}  // namespace engine

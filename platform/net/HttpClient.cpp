/*
 * Fills the options a request leaves unset from the client's settings, hands the request to the
 * worker's network thread and returns a handle for it. Each Send builds one shared state with the
 * request and its completion, which the handle and the worker both refer to. SendAsync is a layer
 * over Send that turns the completion into a promise for the coroutine to await. Timeouts, user
 * agent and trust file are read when Send runs, so changing them later leaves requests already
 * sent as they were.
 */
#include "platform/net/HttpClient.h"

#include <utility>

#include "platform/async/CancellationRegistration.h"
#include "platform/async/MainThreadPort.h"
#include "platform/async/Promise.h"
#include "platform/async/TaskScheduler.h"
#include "platform/net/HttpClientWorker.h"
#include "platform/net/HttpTransferState.h"
#include "platform/net/Url.h"

namespace engine {

std::string_view HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Patch:
            return "PATCH";
        case HttpMethod::Delete:
            return "DELETE";
        case HttpMethod::Head:
            return "HEAD";
    }
    return "GET";
}

// The task scheduler is made first, so that it (and its port) outlives this service.
HttpClient::HttpClient(Runtime& runtime)
    : port_(runtime.Service<TaskScheduler>().port()),
      worker_(std::make_shared<HttpClientWorker>(port_)) {}

HttpClient::~HttpClient() {
    worker_->Stop();
}

HttpClient& HttpClient::Current() {
    return Runtime::Current().Service<HttpClient>();
}

HttpRequest HttpClient::WithSettings(HttpRequest request) const {
    if (!request.connectTimeout) {
        request.connectTimeout = settings_.connectTimeout;
    }
    if (!request.requestTimeout) {
        request.requestTimeout = settings_.requestTimeout;
    }
    // Only an absent value takes the default. A request that sets an empty user agent keeps it,
    // and the worker then sets no user agent on the transfer.
    if (!request.userAgent) {
        request.userAgent = settings_.userAgent;
    }
    if (request.tls.caFile.empty()) {
        request.tls.caFile = settings_.caFile;
    }
    return request;
}

HttpTransfer HttpClient::Send(HttpRequest request, Completion onComplete) {
    auto state = std::make_shared<detail::HttpTransferState>(WithSettings(std::move(request)),
                                                             std::move(onComplete), worker_);
    if (!Url::IsAbsoluteHttpUrl(state->request.url)) {
        // Nothing to connect to: fail without touching the network, still from the frame loop.
        port_->Post([state] {
            if (state->completion) {
                state->completion(
                    state->request,
                    HttpResult{std::nullopt, HttpErrorKind::InvalidUrl,
                               "not an absolute http(s) URL: '" + state->request.url + "'"});
            }
        });
        return HttpTransfer(state);
    }
    // Stored before the transfer is queued, so the network thread applies the limit no later than
    // the pass that starts this transfer.
    worker_->SetMaxHostConnections(settings_.maxConnectionsPerHost);
    worker_->Enqueue(state);
    return HttpTransfer(state);
}

Task<HttpResult> HttpClient::SendAsync(HttpRequest request, CancellationToken token) {
    const Promise<HttpResult> done;
    const HttpTransfer transfer =
        Send(std::move(request),
             [done](const HttpRequest&, const HttpResult& result) { done.SetResult(result); });
    // The registration lives in the coroutine frame across the await, so a cancel during the
    // exchange still reaches Abort.
    const CancellationRegistration abortOnCancel = token.Register([transfer] { transfer.Abort(); });
    co_return co_await done;
}

std::size_t HttpClient::liveTransferCount() const {
    return worker_->liveCount();
}

}  // namespace engine

#pragma once
// The engine's HTTP/1.1 client, on libcurl. Exchanges run on one network thread of the
// runtime; every completion runs on the main thread (frame phase 6), never inline in Send and
// never after the runtime has gone. TLS peers are checked against the system's trust store
// (or the trust anchors a request or the settings name); there is no way to accept any
// certificate. The client keeps no cache, follows no redirect, decompresses nothing and never
// retries on its own behalf (see HttpRequest::freshConnection for the library's reused-
// connection re-send).
//
//   engine::HttpRequest request;
//   request.url = "https://example.test/api/user";
//   const engine::HttpResult result = co_await client.SendAsync(request, cts.Token());
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Runtime.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResult.h"
#include "platform/net/HttpTransfer.h"

namespace engine {

class HttpClientWorker;
class MainThreadPort;

// Library-wide values that a request does not set itself.
struct HttpClientSettings {
    std::chrono::milliseconds connectTimeout{15000};
    std::chrono::milliseconds requestTimeout{60000};
    std::string userAgent;  // empty: no User-Agent field
    // Trust anchors for every request that names none (tests trust their own certificate
    // authority this way); empty: the system's store.
    std::string caFile;
    // The response-cache switch of the client's callers. The client itself never caches, so
    // turning it off changes nothing; it is kept so callers can state their setting.
    bool cacheEnabled = true;
    // At most this many connections to one server at a time (more transfers wait); 0: no limit.
    long maxConnectionsPerHost = 0;
};

class HttpClient : public RuntimeService {
  public:
    using Completion = std::function<void(const HttpRequest&, const HttpResult&)>;

    explicit HttpClient(Runtime& runtime);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client of the running engine.
    static HttpClient& Current();

    HttpClientSettings& settings() { return settings_; }
    const HttpClientSettings& settings() const { return settings_; }

    // Starts the exchange (main thread). `onComplete` runs once on the main thread with the
    // request as sent and the answer, or no answer with the reason; an aborted transfer
    // completes too (HttpErrorKind::Aborted).
    HttpTransfer Send(HttpRequest request, Completion onComplete);
    // The same as a task; cancelling the token aborts the live transfer, and the task then
    // completes with the aborted result.
    Task<HttpResult> SendAsync(HttpRequest request, CancellationToken token = {});

    // Exchanges started and not yet ended.
    std::size_t liveTransferCount() const;

  private:
    HttpRequest WithSettings(HttpRequest request) const;

    HttpClientSettings settings_;
    std::shared_ptr<MainThreadPort> port_;
    std::shared_ptr<HttpClientWorker> worker_;
};

}  // namespace engine

#pragma once
// The cross-promotion module's road to its server and its image host, behind the HttpManager
// component: URL composition, headers, retries with back-off, the memory cache and the
// NetworkResult of every operation. It outlives its component while operations still run, so
// that no operation ever touches a destroyed component: once shut down it aborts its live
// requests, and waiting operations end as cancellations.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "cross_promotion/network/CachedResponse.h"
#include "cross_promotion/network/NetworkConfig.h"
#include "cross_promotion/network/NetworkResult.h"
#include "cross_promotion/network/PostBody.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/Task.h"
#include "platform/engine/Event.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/HttpTransfer.h"
#include "platform/render/Texture2D.h"

namespace CrossPromotion::Network {

using Headers = std::map<std::string, std::string>;
using TextureResult = NetworkResult<std::shared_ptr<engine::Texture2D>>;

class HttpTransport : public std::enable_shared_from_this<HttpTransport> {
  public:
    // Built-in values that hold without a configuration.
    static constexpr int kRequestTimeoutSeconds = 30;
    static constexpr int kConnectTimeoutSeconds = 15;
    static constexpr int kDownloadTimeoutSeconds = 60;
    static constexpr int kMaxRetryCount = 3;
    static constexpr float kRetryDelaySeconds = 1.0f;
    static constexpr float kRetryDelayMultiplier = 2.0f;
    static constexpr int kCacheExpireHours = 24;
    static constexpr int kMaxCacheEntries = 100;

    // The text every failure of a request that could not be addressed carries.
    static constexpr std::string_view kNoServerMessage = "未配置服务器地址";

    // Loads nothing itself: `config` may be null (the built-in values then hold).
    explicit HttpTransport(std::shared_ptr<NetworkConfig> config);

    // Applies the library settings and logs the start (the component's creation).
    void Start();
    // Cancels waits, aborts live requests, empties the cache (the component's destruction).
    void Shutdown();

    const std::shared_ptr<NetworkConfig>& Config() const { return config_; }
    engine::Task<NetworkResult<std::string>> GetAsync(std::string endpoint, Headers headers = {});
    engine::Task<NetworkResult<std::string>> PostAsync(std::string endpoint, PostBody data,
                                                       Headers headers = {},
                                                       PostRetry retry = PostRetry::WithRetries);
    engine::Task<TextureResult> DownloadImageAsync(std::string endpoint, bool useCache);

    void SetUserToken(std::string token);
    void SetRuntimeBaseUrl(const std::string& baseUrl);
    std::string EffectiveBaseUrl() const;
    std::string EffectiveApiBasePath() const;
    std::string EffectiveResourceBaseUrl() const;
    // Whether requests can be addressed at all (an absolute http(s) API base).
    bool HasServerAddress() const;

    void ClearCache();
    void CancelAllRequests();
    void DebugDumpMemoryAndRequests() const;
    std::size_t cacheSize() const { return cache_.size(); }
    std::size_t activeRequestCount() const;

    static std::string CombineUrl(std::string_view a, std::string_view b);
    static std::string GenerateRequestId(std::string_view label, std::string_view endpoint);
    std::string BuildUserAgent() const;

    engine::Event<std::string> OnRequestStarted;
    engine::Event<std::string, bool> OnRequestCompleted;
    engine::Event<std::string> OnNetworkError;

  private:
    struct Attempt;
    // Keyed by a number of their own: a completion names its request without holding it.
    struct ActiveRequests {
        std::mutex lock;
        std::uint64_t nextId = 1;
        std::map<std::uint64_t, engine::HttpTransfer> requests;
    };

    static engine::Task<NetworkResult<std::string>> RunGet(std::shared_ptr<HttpTransport> self,
                                                           std::string endpoint, Headers headers);
    static engine::Task<NetworkResult<std::string>> RunPost(std::shared_ptr<HttpTransport> self,
                                                            std::string endpoint, PostBody data,
                                                            Headers headers, PostRetry retry);
    static engine::Task<TextureResult> RunDownload(std::shared_ptr<HttpTransport> self,
                                                   std::string endpoint, bool useCache);
    static engine::Task<Attempt> SendRequestWithRetry(std::shared_ptr<HttpTransport> self,
                                                      std::string endpoint,
                                                      engine::HttpMethod method, PostBody data,
                                                      Headers headers, PostRetry retry);
    // The answer, or none when the exchange failed or was aborted.
    static engine::Task<std::optional<engine::HttpResponse>> SendHTTPRequestAsync(
        std::shared_ptr<HttpTransport> self, engine::HttpRequest request);

    engine::HttpRequest CreateRequest(const std::string& endpoint, engine::HttpMethod method,
                                      const PostBody& data, const Headers& headers) const;
    void SetupRequest(engine::HttpRequest& request, const Headers& headers) const;
    std::string ImageUrl(const std::string& path) const;
    NetworkResult<std::string> ProcessResponse(const std::optional<engine::HttpResponse>& response);
    NetworkResult<std::string> ConcludeText(std::string_view verb, const std::string& id,
                                            const std::string& endpoint, const Attempt& attempt,
                                            bool cacheOn);

    bool TryGetFromCache(const std::string& key, CachedResponse& out);
    void CacheResponse(const std::string& key, std::string text);
    void CacheImageResponse(const std::string& key, std::vector<std::uint8_t> bytes);
    void CleanupCache();

    bool cancelled() const { return isDestroying_ || cancellation_.IsCancellationRequested(); }
    bool debugLog() const { return !config_ || config_->EnableDebugLog(); }
    void LogInfo(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    void LogError(std::string_view message) const;
    void RaiseStarted(const std::string& id);
    void RaiseCompleted(const std::string& id, bool success);
    void RaiseNetworkError(const std::string& message);

    std::shared_ptr<NetworkConfig> config_;
    std::string userToken_;
    std::map<std::string, CachedResponse> cache_;
    engine::CancellationSource cancellation_;
    bool isDestroying_ = false;
    std::string runtimeBaseUrlOverride_;
    std::shared_ptr<ActiveRequests> active_ = std::make_shared<ActiveRequests>();
};

}  // namespace CrossPromotion::Network

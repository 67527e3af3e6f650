#pragma once
// The module's transport component: the only road to its server and its image host. It holds
// the configuration assigned in the editor (or loads "Config/NetworkConfig") and hands the
// work to an HttpTransport, which outlives the component while operations finish: destroying
// the component aborts its live requests, and every operation still ends with a
// NetworkResult on the main thread.
#include <memory>
#include <string>
#include <string_view>

#include "cross_promotion/core/CP_MonoSingleton.h"
#include "cross_promotion/network/HttpTransport.h"
#include "cross_promotion/network/NetworkConfig.h"

namespace CrossPromotion::Network {

class HttpManager : public Core::CP_MonoSingleton<HttpManager> {
  public:
    static constexpr std::string_view kTypeName = "CrossPromotion.Network.HttpManager";

    // Editor field; may stay empty (then the resource is loaded at start).
    std::shared_ptr<NetworkConfig> _networkConfig;

    void Awake() override;
    void OnDestroy() override;

    const std::shared_ptr<NetworkConfig>& Config() { return transport().Config(); }
    engine::Task<NetworkResult<std::string>> GetAsync(std::string endpoint, Headers headers = {});
    engine::Task<NetworkResult<std::string>> PostAsync(std::string endpoint, PostBody data,
                                                       Headers headers = {},
                                                       PostRetry retry = PostRetry::WithRetries);
    engine::Task<TextureResult> DownloadImageAsync(std::string endpoint, bool useCache);

    void SetUserToken(std::string token) { transport().SetUserToken(std::move(token)); }
    void SetRuntimeBaseUrl(const std::string& baseUrl) { transport().SetRuntimeBaseUrl(baseUrl); }
    std::string EffectiveBaseUrl() { return transport().EffectiveBaseUrl(); }
    std::string EffectiveApiBasePath() { return transport().EffectiveApiBasePath(); }
    std::string EffectiveResourceBaseUrl() { return transport().EffectiveResourceBaseUrl(); }
    bool HasServerAddress() { return transport().HasServerAddress(); }

    engine::Event<std::string>& OnRequestStarted() { return transport().OnRequestStarted; }
    engine::Event<std::string, bool>& OnRequestCompleted() {
        return transport().OnRequestCompleted;
    }
    engine::Event<std::string>& OnNetworkError() { return transport().OnNetworkError; }

    void ClearCache() { transport().ClearCache(); }
    void CancelAllRequests() { transport().CancelAllRequests(); }
    void DebugDumpMemoryAndRequests() { transport().DebugDumpMemoryAndRequests(); }

    HttpTransport& transport();

  private:
    void EnsureConfigLoaded();

    std::shared_ptr<HttpTransport> transport_;
};

}  // namespace CrossPromotion::Network

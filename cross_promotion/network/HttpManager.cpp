/*
 * Forwards the component's calls to one HttpTransport, built on demand with the network
 * configuration. Awake merely triggers that building, so a call that comes earlier gets the same
 * object. OnDestroy shuts the transport down but keeps the pointer, so a later call still reaches
 * it.
 */
#include "cross_promotion/network/HttpManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

namespace CrossPromotion::Network {

namespace {
constexpr std::string_view kConfigPath = "Config/NetworkConfig";
}

void HttpManager::Awake() {
    transport();
}

// Made on first use: a caller may reach the component before its object was first switched on.
HttpTransport& HttpManager::transport() {
    if (!transport_) {
        // The configuration must be settled first: the transport takes it in its constructor and
        // Start reads it. It may still be null after a failed load, and the transport then falls
        // back to built-in limits.
        EnsureConfigLoaded();
        transport_ = std::make_shared<HttpTransport>(_networkConfig);
        transport_->Start();
    }
    return *transport_;
}

void HttpManager::EnsureConfigLoaded() {
    if (_networkConfig) {
        return;
    }
    engine::Debug::LogError(
        "[HttpManager] NetworkConfig未设置！请在Inspector中分配NetworkConfig资源。");
    _networkConfig = engine::Resources::Load<NetworkConfig>(kConfigPath);
    if (!_networkConfig) {
        engine::Debug::LogError(
            "[HttpManager] "
            "无法加载默认NetworkConfig，请确保Resources文件夹中存在NetworkConfig.asset");
    }
}

void HttpManager::OnDestroy() {
    // Tests the pointer instead of calling transport(), which would build a client just to close
    // it.
    if (transport_) {
        transport_->Shutdown();
    }
}

engine::Task<NetworkResult<std::string>> HttpManager::GetAsync(std::string endpoint,
                                                               Headers headers) {
    return transport().GetAsync(std::move(endpoint), std::move(headers));
}

engine::Task<NetworkResult<std::string>> HttpManager::PostAsync(std::string endpoint, PostBody data,
                                                                Headers headers, PostRetry retry) {
    return transport().PostAsync(std::move(endpoint), std::move(data), std::move(headers), retry);
}

engine::Task<TextureResult> HttpManager::DownloadImageAsync(std::string endpoint, bool useCache) {
    return transport().DownloadImageAsync(std::move(endpoint), useCache);
}

}  // namespace CrossPromotion::Network

#pragma once
// The transport's settings: server and resource base URLs per environment, the API entry
// path, time-outs, retries and back-off, cache switches and limits, logging switches and the
// default headers. A data asset ("Config/NetworkConfig"); the values below are those of a
// newly made record, and the shipped asset carries its own.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cross_promotion/network/EnvironmentConfig.h"
#include "cross_promotion/network/HeaderPair.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/ScriptableObject.h"

namespace CrossPromotion::Network {

class NetworkConfig : public engine::ScriptableObject {
  public:
    // Hosts under the reserved ".invalid" name: a record nobody filled in never reaches a
    // real server.
    static constexpr std::string_view kPlaceholderBaseUrl = "https://cross-promotion-api.invalid";
    static constexpr std::string_view kPlaceholderResourceBaseUrl =
        "https://cross-promotion-res.invalid";

    // The current environment's base URL when it has one, else the configuration's own.
    std::string BaseUrl() const;
    std::string ResourceBaseUrl() const;
    const std::string& ApiEntryUrl() const { return _apiEntryUrl; }
    int RequestTimeoutSeconds() const { return _requestTimeoutSeconds; }
    int ConnectTimeoutSeconds() const { return _connectTimeoutSeconds; }
    int DownloadTimeoutSeconds() const { return _downloadTimeoutSeconds; }
    int MaxRetryCount() const { return _maxRetryCount; }
    float RetryDelaySeconds() const { return _retryDelaySeconds; }
    float RetryDelayMultiplier() const { return _retryDelayMultiplier; }
    bool EnableCache() const { return _enableCache; }
    // The switch and the master switch both on.
    bool EnableApiResponseCache() const { return _enableCache && _enableApiResponseCache; }
    bool EnableImageResourceCache() const { return _enableCache && _enableImageResourceCache; }
    int CacheExpireHours() const { return _cacheExpireHours; }
    int MaxCacheEntries() const { return _maxCacheEntries; }
    bool EnableDebugLog() const { return _enableDebugLog; }
    bool LogRequestDetails() const { return _logRequestDetails; }
    bool LogResponseDetails() const { return _logResponseDetails; }
    const std::vector<HeaderPair>& DefaultHeaders() const { return _defaultHeaders; }
    NetworkEnvironment Environment() const { return _environment; }

    // Testing for 1, Development for 0, Production for anything else.
    const EnvironmentConfig& GetCurrentEnvironmentConfig() const;
    // The first failing test's message, empty when valid.
    bool ValidateConfig(std::string& errorMessage) const;
    // BaseUrl "/" entry path, each part without its seam slashes; empty parts left out.
    std::string GetApiBasePath() const;
    void PrintConfigInfo() const;
    static std::string EnvironmentName(NetworkEnvironment environment);

    void SetEnvironment(NetworkEnvironment environment) { _environment = environment; }
    void SetBaseUrl(std::string url) { _baseUrl = std::move(url); }
    void SetApiEntryUrl(std::string url) { _apiEntryUrl = std::move(url); }
    void SetResourceBaseUrl(std::string url) { _resourceBaseUrl = std::move(url); }
    void SetApiResponseCacheEnabled(bool on) { _enableApiResponseCache = on; }
    void SetImageResourceCacheEnabled(bool on) { _enableImageResourceCache = on; }
    void SetCacheEnabled(bool on) { _enableCache = on; }
    void ResetToDefaults();

    // Editor fields, in the record's order.
    std::string _baseUrl{kPlaceholderBaseUrl};
    std::string _apiEntryUrl = "/api/tulvar/data/analysis/";
    std::string _resourceBaseUrl{kPlaceholderResourceBaseUrl};
    int _requestTimeoutSeconds = 30;
    int _connectTimeoutSeconds = 15;
    int _downloadTimeoutSeconds = 60;
    int _maxRetryCount = 3;
    float _retryDelaySeconds = 1.0f;
    float _retryDelayMultiplier = 2.0f;
    bool _enableCache = true;
    bool _enableApiResponseCache = true;
    bool _enableImageResourceCache = true;
    int _cacheExpireHours = 24;
    int _maxCacheEntries = 100;
    bool _enableDebugLog = true;
    bool _logRequestDetails = false;
    bool _logResponseDetails = false;
    std::vector<HeaderPair> _defaultHeaders;
    NetworkEnvironment _environment = NetworkEnvironment::Production;
    EnvironmentConfig _developmentConfig;
    EnvironmentConfig _testingConfig;
    EnvironmentConfig _productionConfig;
};

}  // namespace CrossPromotion::Network

template <>
struct engine::FieldCodec<CrossPromotion::Network::HeaderPair> {
    static void Read(const nlohmann::json& j, CrossPromotion::Network::HeaderPair& out,
                     LoadContext& ctx);
};

template <>
struct engine::FieldCodec<CrossPromotion::Network::EnvironmentConfig> {
    static void Read(const nlohmann::json& j, CrossPromotion::Network::EnvironmentConfig& out,
                     LoadContext& ctx);
};

// A reference to the configuration asset by resource path ("Config/NetworkConfig"), or null.
template <>
struct engine::FieldCodec<std::shared_ptr<CrossPromotion::Network::NetworkConfig>> {
    static void Read(const nlohmann::json& j,
                     std::shared_ptr<CrossPromotion::Network::NetworkConfig>& out,
                     LoadContext& ctx);
};

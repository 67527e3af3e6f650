/*
 * Works out which addresses and limits the transport should use, from one settings record that
 * holds a sub-record per environment. The chosen environment selects a sub-record; its non-empty
 * URLs override the record's own, and the API path is built from that result. Validation and reset
 * work on the record's own fields, while the printout shows URLs after overrides and cache
 * switches after the master switch. The codecs at the end fill header and environment records from
 * JSON, leaving defaults for absent keys.
 */
#include "cross_promotion/network/NetworkConfig.h"

#include "platform/engine/Debug.h"
#include "platform/net/Url.h"
#include "platform/render/AssetCodec.h"

namespace CrossPromotion::Network {

namespace {

// Returns a view into the caller's text, so that text must outlive the result. A text of slashes
// only, such as "//", ends up empty, and the empty() tests stop the loops there.
std::string_view TrimSlashes(std::string_view text, bool leading, bool trailing) {
    while (leading && !text.empty() && text.front() == '/') {
        text.remove_prefix(1);
    }
    while (trailing && !text.empty() && text.back() == '/') {
        text.remove_suffix(1);
    }
    return text;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

const EnvironmentConfig& NetworkConfig::GetCurrentEnvironmentConfig() const {
    switch (_environment) {
        case NetworkEnvironment::Testing:
            return _testingConfig;
        case NetworkEnvironment::Development:
            return _developmentConfig;
        default:
            return _productionConfig;
    }
}

std::string NetworkConfig::BaseUrl() const {
    const EnvironmentConfig& environment = GetCurrentEnvironmentConfig();
    return environment.baseUrl.empty() ? _baseUrl : environment.baseUrl;
}

std::string NetworkConfig::ResourceBaseUrl() const {
    const EnvironmentConfig& environment = GetCurrentEnvironmentConfig();
    // The two URLs fall back separately: an environment that has only a baseUrl still takes the
    // record's own resource URL.
    return environment.resourceBaseUrl.empty() ? _resourceBaseUrl : environment.resourceBaseUrl;
}

std::string NetworkConfig::EnvironmentName(NetworkEnvironment environment) {
    switch (environment) {
        case NetworkEnvironment::Development:
            return "Development";
        case NetworkEnvironment::Testing:
            return "Testing";
        case NetworkEnvironment::Production:
            return "Production";
    }
    // Reached only by a value outside the three names; it prints as its number, while
    // GetCurrentEnvironmentConfig treats the same value as Production.
    return std::to_string(static_cast<int>(environment));
}

bool NetworkConfig::ValidateConfig(std::string& errorMessage) const {
    // The return value is read off this text, so a message left by the caller must go first or a
    // valid record would be reported as invalid.
    errorMessage.clear();
    // Emptiness is tested before parsing so that an empty URL gets its own message. The test reads
    // _baseUrl itself, not an environment's override. A retry count of 0 passes, a time-out of 0
    // does not.
    if (_baseUrl.empty()) {
        errorMessage = "基础URL不能为空";
    } else if (!engine::Url::Parse(_baseUrl)) {
        errorMessage = "基础URL格式无效";
    } else if (_requestTimeoutSeconds <= 0) {
        errorMessage = "请求超时时间必须大于0";
    } else if (_maxRetryCount < 0) {
        errorMessage = "重试次数不能为负数";
    }
    return errorMessage.empty();
}

std::string NetworkConfig::GetApiBasePath() const {
    // Held in a local because BaseUrl() returns a copy and the trimmed left part is a view into
    // it. A base of "host/" and an entry of "/api/data/" give "host/api/data".
    const std::string base = BaseUrl();
    const std::string_view left = TrimSlashes(base, false, true);
    const std::string_view right = TrimSlashes(_apiEntryUrl, true, true);
    if (left.empty()) {
        return std::string(right);
    }
    if (right.empty()) {
        return std::string(left);
    }
    return std::string(left) + "/" + std::string(right);
}

void NetworkConfig::ResetToDefaults() {
    // The environment choice and the three environment records stay as they are, so BaseUrl() may
    // still return an environment's URL afterwards.
    _resourceBaseUrl = kPlaceholderResourceBaseUrl;
    _baseUrl = kPlaceholderBaseUrl;
    _requestTimeoutSeconds = 30;
    _connectTimeoutSeconds = 15;
    _downloadTimeoutSeconds = 60;
    _maxRetryCount = 3;
    _retryDelaySeconds = 1.0f;
    _retryDelayMultiplier = 2.0f;
    _enableCache = true;
    _enableApiResponseCache = true;
    _enableImageResourceCache = true;
    _cacheExpireHours = 24;
    _enableDebugLog = true;
    _defaultHeaders.clear();
}

void NetworkConfig::PrintConfigInfo() const {
    // The two specific cache lines go through the getters, so they print False whenever the master
    // switch is off, even if their own switch is on.
    engine::Debug::Log("=== NetworkConfig 配置信息 ===\n" +
                       fmt::format("环境: {}\n", EnvironmentName(_environment)) +
                       "基础URL: " + BaseUrl() + "\nAPI入口: " + _apiEntryUrl + "\n完整API路径: " +
                       GetApiBasePath() + "\n资源BaseUrl: " + ResourceBaseUrl() + "\n" +
                       fmt::format("请求超时: {}s\n", _requestTimeoutSeconds) +
                       fmt::format("重试次数: {}\n", _maxRetryCount) +
                       fmt::format("缓存总开关: {}\n", BoolText(_enableCache)) +
                       fmt::format("API响应缓存: {}\n", BoolText(EnableApiResponseCache())) +
                       fmt::format("图片资源缓存: {}\n", BoolText(EnableImageResourceCache())) +
                       fmt::format("调试日志: {}", BoolText(_enableDebugLog)));
}

}  // namespace CrossPromotion::Network

void engine::FieldCodec<CrossPromotion::Network::HeaderPair>::Read(
    const nlohmann::json& j, CrossPromotion::Network::HeaderPair& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected a header {\"key\", \"value\"}");
    }
    // Cleared first so that a reused object keeps nothing from an earlier read when a key is
    // absent.
    out = {};
    if (j.contains("key")) {
        FieldCodec<std::string>::Read(j.at("key"), out.key, ctx);
    }
    if (j.contains("value")) {
        FieldCodec<std::string>::Read(j.at("value"), out.value, ctx);
    }
}

void engine::FieldCodec<CrossPromotion::Network::EnvironmentConfig>::Read(
    const nlohmann::json& j, CrossPromotion::Network::EnvironmentConfig& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail("expected an environment {\"baseUrl\", \"resourceBaseUrl\"}");
    }
    // An environment URL that ends up empty is valid: it makes BaseUrl() or ResourceBaseUrl() fall
    // back to the configuration's own.
    out = {};
    if (j.contains("baseUrl")) {
        FieldCodec<std::string>::Read(j.at("baseUrl"), out.baseUrl, ctx);
    }
    if (j.contains("resourceBaseUrl")) {
        FieldCodec<std::string>::Read(j.at("resourceBaseUrl"), out.resourceBaseUrl, ctx);
    }
}

void engine::FieldCodec<std::shared_ptr<CrossPromotion::Network::NetworkConfig>>::Read(
    const nlohmann::json& j, std::shared_ptr<CrossPromotion::Network::NetworkConfig>& out,
    LoadContext& ctx) {
    ReadAssetReference(j, out, ctx, "network configuration", "Config");
}

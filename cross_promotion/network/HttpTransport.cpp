/*
 * Sends text and image requests, with retries, a memory cache and cancellation, and turns their
 * outcomes into result values. GET and POST go through SendRequestWithRetry, which builds a
 * request per attempt and hands an Attempt to ConcludeText; pictures take their own path with a
 * single attempt. Both paths use SendHTTPRequestAsync, which records the transfer in active_ so
 * that Shutdown can abort it. The coroutines hold a shared pointer to the transport, so it
 * outlives its owner while they run. The set of transfers has a lock; the cache and the settings
 * have none and belong to one thread.
 */
#include "cross_promotion/network/HttpTransport.h"

#include <chrono>
#include <exception>
#include <utility>
#include <vector>

#include "platform/async/Delay.h"
#include "platform/async/OperationCanceledError.h"
#include "platform/async/Promise.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Json.h"
#include "platform/engine/Strings.h"
#include "platform/engine/WallClock.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"

namespace CrossPromotion::Network {

namespace {

constexpr std::string_view kPrefix = "[HttpManager] ";
// What the user agent names as the engine and the product.
constexpr std::string_view kEngineName = "SandTruck Headless Engine";
constexpr std::string_view kEngineVersion = "1.0";
constexpr std::string_view kProductName = "Sand Truck";
constexpr std::string_view kNoResponse = "未收到响应";

std::int64_t NowMilliseconds() {
    return engine::WallClock::Current()->UnixMilliseconds();
}

std::string Prefixed(std::string_view message) {
    return std::string(kPrefix) + std::string(message);
}

// These four statuses are taken as verdicts on the request itself, so the retry loop returns them
// at once. Other unsuccessful ones, such as 429 or 500, are tried again while attempts remain.
bool IsFinalFailure(int status) {
    return status == 400 || status == 401 || status == 403 || status == 404;
}

// The answer text for the log, with the login token hidden the way SetUserToken hides it.
std::string ResponseTextForLog(const engine::HttpRequest& request,
                               const engine::HttpResponse& response) {
    const std::string text = response.Text();
    const std::optional<engine::Url> url = engine::Url::Parse(request.url);
    // Matched on the parsed path, so a query string after it does not matter. The text of another
    // endpoint is logged unchanged.
    if (!url || !url->path.ends_with("user/login")) {
        return text;
    }
    try {
        engine::JsonNode node = engine::Json::Parse(text);
        // The token is the "object" member: {"code":0,"object":"abc"} is logged with "***" in
        // place of "abc" and the other members kept.
        if (node.is_object() && node.contains("object")) {
            node["object"] = "***";
        }
        return engine::Json::Write(node);
    } catch (const std::exception&) {
        // Text that is not JSON may still contain the token, so none of it is logged.
        return "***";
    }
}

// The logging switches as they stood when a request was sent. The completion callback reads this
// copy and so needs no access to the transport.
struct RequestLog {
    bool responseDetails = false;
    bool debug = true;
};

}  // namespace

// What the retry loop hands to ConcludeText. The response is filled for Kind::Response, the
// message for the other kinds. An HTTP error can arrive as Response too, so that kind alone does
// not mean success.
struct HttpTransport::Attempt {
    enum class Kind {
        Response,   // an answer to return (successful, final or the last retryable one)
        Cancelled,  // the transport is going or the operation was cancelled
        Failed,     // no usable answer after every attempt
        NotSent,    // no absolute URL to send to: no server address is configured
    };
    Kind kind = Kind::Failed;
    std::optional<engine::HttpResponse> response;
    std::string message;
};

HttpTransport::HttpTransport(std::shared_ptr<NetworkConfig> config) : config_(std::move(config)) {}

// ---- logging and events ----

void HttpTransport::LogInfo(std::string_view message) const {
    // Information and warnings depend on the debug switch; LogError does not ask it, so errors are
    // logged either way.
    if (debugLog()) {
        engine::Debug::Log(Prefixed(message));
    }
}

void HttpTransport::LogWarning(std::string_view message) const {
    if (debugLog()) {
        engine::Debug::LogWarning(Prefixed(message));
    }
}

void HttpTransport::LogError(std::string_view message) const {
    engine::Debug::LogError(Prefixed(message));
}

// Subscribers belong to the host; a failing one is logged and never breaks an operation.
void HttpTransport::RaiseStarted(const std::string& id) {
    try {
        OnRequestStarted.Invoke(id);
    } catch (const std::exception& error) {
        engine::Debug::LogException(error, "HttpManager.OnRequestStarted");
    }
}

void HttpTransport::RaiseCompleted(const std::string& id, bool success) {
    try {
        OnRequestCompleted.Invoke(id, success);
    } catch (const std::exception& error) {
        engine::Debug::LogException(error, "HttpManager.OnRequestCompleted");
    }
}

void HttpTransport::RaiseNetworkError(const std::string& message) {
    try {
        OnNetworkError.Invoke(message);
    } catch (const std::exception& error) {
        engine::Debug::LogException(error, "HttpManager.OnNetworkError");
    }
}

// ---- life ----

void HttpTransport::Start() {
    // Without a configuration the client's settings stay as they are, and SetupRequest supplies
    // the built-in timeouts request by request.
    if (!config_) {
        LogError("配置加载失败，使用默认设置");
        return;
    }
    engine::HttpClientSettings& settings = engine::HttpClient::Current().settings();
    settings.connectTimeout = std::chrono::seconds(config_->ConnectTimeoutSeconds());
    settings.requestTimeout = std::chrono::seconds(config_->RequestTimeoutSeconds());
    settings.userAgent = BuildUserAgent();
    // Switched off here but never on: an enabled setting leaves the client's own choice alone.
    // This is the client library's cache; cache_ has separate switches, read by RunGet and
    // RunDownload.
    if (!config_->EnableCache()) {
        settings.cacheEnabled = false;
    }
    // Header values may be keys: only their names reach the log.
    for (const HeaderPair& header : config_->DefaultHeaders()) {
        if (!header.key.empty() && !header.value.empty()) {
            LogInfo("默认请求头: " + header.key + ": ***");
        }
    }
    LogInfo(fmt::format("HTTP管理器已初始化 - 环境: {}, URL: {}",
                        NetworkConfig::EnvironmentName(config_->Environment()),
                        EffectiveBaseUrl()));
}

void HttpTransport::Shutdown() {
    LogInfo("HttpManager 正在销毁，取消所有正在进行的请求和重试...");
    // Set before the aborts, so that a retry loop woken by its aborted transfer finds the
    // transport already closing and the waits between attempts already cancelled.
    isDestroying_ = true;
    cancellation_.Cancel();
    // Completions take the same lock to leave the set: abort outside it.
    std::map<std::uint64_t, engine::HttpTransfer> live;
    {
        std::lock_guard lock(active_->lock);
        // The swap empties the shared map in one short step under the lock. A completion that runs
        // during the aborts then finds no entry to erase, which is harmless.
        live.swap(active_->requests);
    }
    for (const auto& [id, transfer] : live) {
        try {
            transfer.Abort();
        } catch (const std::exception&) {
            // One failing abort must not keep the others alive.
        }
    }
    cancellation_.Dispose();
    cache_.clear();
    LogInfo("所有请求已取消，HttpManager 销毁完成");
}

std::string HttpTransport::BuildUserAgent() const {
    return "CrossPromotion/" + engine::Application::version() + " (" + std::string(kEngineName) +
           " " + std::string(kEngineVersion) + "; " + engine::Application::identifier() + "; " +
           std::string(kProductName) + ")";
}

// ---- URLs ----

std::string HttpTransport::CombineUrl(std::string_view a, std::string_view b) {
    // Joins with a single slash: "api/" and "/user/login" give "api/user/login". An empty side
    // returns the other one untouched, so no stray slash appears when a part is not configured.
    if (a.empty()) {
        return std::string(b);
    }
    if (b.empty()) {
        return std::string(a);
    }
    while (!a.empty() && a.back() == '/') {
        a.remove_suffix(1);
    }
    while (!b.empty() && b.front() == '/') {
        b.remove_prefix(1);
    }
    return std::string(a) + "/" + std::string(b);
}

std::string HttpTransport::EffectiveBaseUrl() const {
    // An empty override means that none is set. With no configuration either, the result is empty,
    // which HasServerAddress reports as no server.
    if (!runtimeBaseUrlOverride_.empty()) {
        return runtimeBaseUrlOverride_;
    }
    return config_ ? config_->BaseUrl() : std::string();
}

std::string HttpTransport::EffectiveApiBasePath() const {
    return CombineUrl(EffectiveBaseUrl(), config_ ? config_->ApiEntryUrl() : std::string());
}

// The runtime override is not consulted here: it moves the API, while pictures keep coming from
// the configured resource host.
std::string HttpTransport::EffectiveResourceBaseUrl() const {
    return config_ ? config_->ResourceBaseUrl() : std::string();
}

bool HttpTransport::HasServerAddress() const {
    // Tests the joined path rather than the base alone, because that is what request URLs are
    // built from.
    return engine::Url::IsAbsoluteHttpUrl(EffectiveApiBasePath());
}

std::string HttpTransport::ImageUrl(const std::string& path) const {
    // The data model allows full picture URLs; prefixing them with the resource host would
    // break them.
    if (engine::Url::IsAbsoluteHttpUrl(path)) {
        return path;
    }
    return CombineUrl(EffectiveResourceBaseUrl(), path);
}

std::string HttpTransport::GenerateRequestId(std::string_view label, std::string_view endpoint) {
    // The same label and endpoint give the same id each time, which lets it double as the cache
    // key. Two requests to one endpoint that run together therefore share an id in the events.
    std::uint32_t hash = 2166136261u;  // FNV-1a, 32 bits
    for (const char c : endpoint) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would alter the upper bits of the hash. The unsigned multiplication wraps modulo 2^32,
        // as the algorithm expects.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return std::string(label) + "_" + std::to_string(hash);
}

void HttpTransport::SetRuntimeBaseUrl(const std::string& baseUrl) {
    if (engine::Strings::IsNullOrWhiteSpace(baseUrl)) {
        runtimeBaseUrlOverride_.clear();
        LogInfo("恢复为配置中的生产环境基础URL");
        return;
    }
    std::string_view stored = baseUrl;
    // "host/v1//" is stored as "host/v1". A value made of slashes alone ends up empty and so
    // counts as no override.
    while (!stored.empty() && stored.back() == '/') {
        stored.remove_suffix(1);
    }
    runtimeBaseUrlOverride_ = std::string(stored);
    LogInfo("运行时基础URL已覆盖为: " + runtimeBaseUrlOverride_);
}

void HttpTransport::SetUserToken(std::string token) {
    // An empty token is accepted and makes SetupRequest leave out the Authorization header from
    // then on. The log tells just whether a token is present.
    userToken_ = std::move(token);
    LogInfo(std::string("用户令牌已设置: ") + (userToken_.empty() ? "空" : "***"));
}

// ---- requests ----

void HttpTransport::SetupRequest(engine::HttpRequest& request, const Headers& headers) const {
    // The HTTP library re-sends a request by itself when a kept-alive connection turns out to
    // be dead; on a fresh connection it never does, so the retry rules here are the only ones
    // (a POST is never applied more often than they allow, a redemption exactly once).
    request.freshConnection = true;
    request.requestTimeout =
        std::chrono::seconds(config_ ? config_->RequestTimeoutSeconds() : kRequestTimeoutSeconds);
    request.connectTimeout =
        std::chrono::seconds(config_ ? config_->ConnectTimeoutSeconds() : kConnectTimeoutSeconds);
    // The token is the API server's: a picture host or a host named in an answer never sees it.
    if (!userToken_.empty()) {
        // The origin is scheme, host and port together. If either address cannot be parsed, the
        // token is left out.
        const std::optional<engine::Url> target = engine::Url::Parse(request.url);
        const std::optional<engine::Url> api = engine::Url::Parse(EffectiveBaseUrl());
        if (target && api && target->SameOrigin(*api)) {
            request.headers.Set("Authorization", userToken_);
        }
    }
    if (config_) {
        for (const HeaderPair& header : config_->DefaultHeaders()) {
            if (!header.key.empty() && !header.value.empty()) {
                request.headers.Set(header.key, header.value);
            }
        }
    }
    // Set last, after the token and the configured headers, so that the caller has the final word
    // where names coincide.
    for (const auto& [name, value] : headers) {
        request.headers.Set(name, value);
    }
}

engine::HttpRequest HttpTransport::CreateRequest(const std::string& endpoint,
                                                 engine::HttpMethod method, const PostBody& data,
                                                 const Headers& headers) const {
    engine::HttpRequest request;
    request.method = method;
    // The URL must be in place before SetupRequest, which compares its origin with that of the API
    // to decide on the token.
    request.url = CombineUrl(EffectiveApiBasePath(), endpoint);
    SetupRequest(request, headers);
    const bool details = config_ && config_->LogRequestDetails();
    const std::string methodName(engine::HttpMethodName(method));
    if (method == engine::HttpMethod::Get && details) {
        // The parsing serves the log alone, so a failure becomes a warning and the request still
        // goes out. A query "a=1&b=2" is logged as "a=1, b=2".
        try {
            const std::optional<engine::Url> url = engine::Url::Parse(request.url);
            std::string query;
            for (const auto& [key, value] : engine::Url::ParseQuery(url ? url->query : "")) {
                query += (query.empty() ? "" : ", ") + key + "=" + value;
            }
            LogInfo(fmt::format("发送请求: {} {}\nQuery: {}", methodName, request.url,
                                query.empty() ? "<none>" : query));
        } catch (const std::exception& error) {
            LogWarning(std::string("记录GET查询参数失败: ") + error.what());
        }
    }
    const bool takesBody = method == engine::HttpMethod::Post ||
                           method == engine::HttpMethod::Put || method == engine::HttpMethod::Patch;
    // Requests without data leave with the body unset. Past this point one of the branches below
    // fills it, and the detail log relies on that when it reads body->size().
    if (!takesBody || std::holds_alternative<std::monostate>(data)) {
        return request;
    }
    std::string bodyForLog;
    if (const auto* text = std::get_if<std::string>(&data)) {
        request.SetBody(*text);
        bodyForLog = *text;
    } else if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&data)) {
        request.body = *bytes;
        bodyForLog = fmt::format("二进制数据 ({} bytes)", bytes->size());
    } else if (const auto* json = std::get_if<engine::JsonNode>(&data)) {
        // Serialized once, so the log shows the very text that is sent. Content-Type is set here,
        // after SetupRequest, so it comes later than a configured or caller's header of that name;
        // plain text and bytes are given no type.
        bodyForLog = engine::Json::Write(*json);
        request.SetBody(bodyForLog);
        request.headers.Set("Content-Type", "application/json");
    }
    if (details) {
        LogInfo(fmt::format("发送请求: {} {}\nContent-Type: {}\nBody({}B): {}", methodName,
                            request.url, "(未指定)", request.body->size(), bodyForLog));
    }
    return request;
}

engine::Task<std::optional<engine::HttpResponse>> HttpTransport::SendHTTPRequestAsync(
    std::shared_ptr<HttpTransport> self, engine::HttpRequest request) {
    // Copies of the promise share one result: the callback fulfils its copy and this coroutine
    // waits on the original.
    const engine::Promise<std::optional<engine::HttpResponse>> done;
    std::uint64_t id = 0;
    {
        // The id is drawn before sending, because the callback needs it to remove its own entry
        // from the set.
        std::lock_guard lock(self->active_->lock);
        id = self->active_->nextId++;
    }
    // A weak reference, so that a late completion does not prolong the life of the set and skips
    // the bookkeeping if it no longer exists.
    const std::weak_ptr<ActiveRequests> active = self->active_;
    RequestLog log;
    log.responseDetails = self->config_ && self->config_->LogResponseDetails();
    log.debug = self->debugLog();
    const engine::HttpTransfer transfer = engine::HttpClient::Current().Send(
        std::move(request),
        [done, id, active, log](const engine::HttpRequest& sent, const engine::HttpResult& result) {
            if (result.response && log.responseDetails && log.debug) {
                engine::Debug::Log(
                    Prefixed(fmt::format("响应状态: {}, 数据长度: {}", result.response->status,
                                         result.response->body.size())));
                engine::Debug::Log(
                    Prefixed("响应数据: " + ResponseTextForLog(sent, *result.response)));
            }
            // The lock ends with this block, before SetResult lets the waiting coroutine go on.
            // That coroutine may take the same lock again for its next attempt.
            if (const std::shared_ptr<ActiveRequests> set = active.lock()) {
                std::lock_guard lock(set->lock);
                set->requests.erase(id);
            }
            // An empty optional means that no answer came, whatever the cause; the retry loop
            // counts it as a failed attempt.
            done.SetResult(result.response);
        });
    {
        std::lock_guard lock(self->active_->lock);
        self->active_->requests.emplace(id, transfer);
    }
    co_return co_await done;
}

// Makes up to n + 1 attempts and returns at the first answer that is successful or final. With 2
// retries, a delay of 1 second and a multiplier of 3, the waits between the three attempts are 1
// and 3 seconds. Cancellation is checked on entry and before each attempt, and it also interrupts
// the waits.
engine::Task<HttpTransport::Attempt> HttpTransport::SendRequestWithRetry(
    std::shared_ptr<HttpTransport> self, std::string endpoint, engine::HttpMethod method,
    PostBody data, Headers headers, PostRetry retry) {
    if (self->cancelled()) {
        co_return Attempt{Attempt::Kind::Cancelled, std::nullopt,
                          "HttpManager 正在销毁或操作已被取消"};
    }
    // Checked before the loop, since repeating the request cannot supply an address. The separate
    // kind lets ConcludeText treat this as a missing setup, not as a network error.
    if (!self->HasServerAddress()) {
        co_return Attempt{Attempt::Kind::NotSent, std::nullopt, std::string(kNoServerMessage)};
    }
    const NetworkConfig* config = self->config_.get();
    const bool once = retry == PostRetry::SendOnce;
    // SendOnce makes n zero, so the loop body runs once and never reaches the delay, whatever the
    // configuration says.
    const int n = once ? 0 : (config ? config->MaxRetryCount() : kMaxRetryCount);
    double delay = config ? config->RetryDelaySeconds() : kRetryDelaySeconds;
    const double multiplier = config ? config->RetryDelayMultiplier() : kRetryDelayMultiplier;
    std::optional<std::string> lastError;
    std::optional<engine::HttpResponse> lastResponse;
    for (int i = 0; i <= n; ++i) {
        if (self->cancelled()) {
            self->LogInfo("请求已取消: " + endpoint);
            co_return Attempt{Attempt::Kind::Cancelled, std::nullopt, "操作已被取消"};
        }
        if (i > 0) {
            self->LogInfo(fmt::format("重试请求 ({}/{}): {}", i, n, endpoint));
            bool waitCancelled = false;
            // The wait runs on real time, not on the game's clock. The token lets Shutdown and
            // CancelAllRequests end it early, which arrives here as an exception.
            try {
                co_await engine::Delay(delay, engine::DelayClock::RealTime,
                                       self->cancellation_.Token());
            } catch (const engine::OperationCanceledError&) {
                waitCancelled = true;
            }
            if (waitCancelled) {
                self->LogInfo("重试延迟被取消: " + endpoint);
                co_return Attempt{Attempt::Kind::Cancelled, std::nullopt, "操作已被取消"};
            }
            delay *= multiplier;
        }
        // Built anew for each attempt: the previous request was moved away, and a token or base
        // address changed during the wait takes effect.
        engine::HttpRequest request = self->CreateRequest(endpoint, method, data, headers);
        std::optional<engine::HttpResponse> response =
            co_await SendHTTPRequestAsync(self, std::move(request));
        if (response) {
            if (response->IsSuccess() || IsFinalFailure(response->status)) {
                co_return Attempt{Attempt::Kind::Response, std::move(response), {}};
            }
            // A retryable status such as 503. It leaves lastError alone, so the final message can
            // tell a missing answer from attempts that were all answered.
            lastResponse = std::move(response);
            continue;
        }
        lastError = std::string(kNoResponse);
        if (once) {
            self->LogWarning("请求失败，不再重试: " + endpoint + ", 错误: " + *lastError);
        } else {
            self->LogWarning("请求失败，准备重试: " + endpoint + ", 错误: " + *lastError);
        }
    }
    if (once && lastResponse) {
        // The single attempt's own answer says why it failed.
        co_return Attempt{Attempt::Kind::Response, std::move(lastResponse), {}};
    }
    // Reached when no attempt gave a successful or final answer. With 3 retries, four answers of
    // 503 leave lastError empty and the general text is used; had one attempt gone unanswered, its
    // text would be returned instead.
    co_return Attempt{Attempt::Kind::Failed, std::nullopt,
                      lastError.value_or("请求失败，已达到最大重试次数")};
}

// Raises OnNetworkError itself for an HTTP error, for example with "请求失败: 404 Not Found", so
// ConcludeText does not raise it again on that branch.
NetworkResult<std::string> HttpTransport::ProcessResponse(
    const std::optional<engine::HttpResponse>& response) {
    if (!response) {
        return NetworkResult<std::string>::Failure(std::string(kNoResponse));
    }
    if (response->IsSuccess()) {
        return NetworkResult<std::string>::Success(response->Text());
    }
    const std::string message = fmt::format("请求失败: {} {}", response->status, response->reason);
    RaiseNetworkError(message);
    return NetworkResult<std::string>::Failure(message);
}

engine::Task<NetworkResult<std::string>> HttpTransport::GetAsync(std::string endpoint,
                                                                 Headers headers) {
    // The shared pointer is passed by value into the coroutine, which keeps the transport alive
    // until the operation ends. shared_from_this needs an object owned by a shared_ptr, as
    // HttpManager creates it.
    return RunGet(shared_from_this(), std::move(endpoint), std::move(headers));
}

engine::Task<NetworkResult<std::string>> HttpTransport::PostAsync(std::string endpoint,
                                                                  PostBody data, Headers headers,
                                                                  PostRetry retry) {
    return RunPost(shared_from_this(), std::move(endpoint), std::move(data), std::move(headers),
                   retry);
}

engine::Task<TextureResult> HttpTransport::DownloadImageAsync(std::string endpoint, bool useCache) {
    return RunDownload(shared_from_this(), std::move(endpoint), useCache);
}

// The outcome of a text request once its attempts are over: the answer (kept in the cache when
// asked), a cancellation, a request never sent for want of a server, or a failure.
NetworkResult<std::string> HttpTransport::ConcludeText(std::string_view verb, const std::string& id,
                                                       const std::string& endpoint,
                                                       const Attempt& attempt, bool cacheOn) {
    switch (attempt.kind) {
        case Attempt::Kind::Response: {
            NetworkResult<std::string> result = ProcessResponse(attempt.response);
            // Failures are not stored, so the next call asks the server again. The id is the key
            // under which RunGet looks the text up.
            if (result.IsSuccess && cacheOn) {
                CacheResponse(id, result.Data);
            }
            RaiseCompleted(id, result.IsSuccess);
            return result;
        }
        // Cancelled and unsent requests end quietly: a line of information, a completion with
        // false and no OnNetworkError, because the network itself did not fail.
        case Attempt::Kind::Cancelled:
            LogInfo(std::string(verb) + "请求已取消: " + endpoint);
            RaiseCompleted(id, false);
            return NetworkResult<std::string>::Failure("请求已取消");
        case Attempt::Kind::NotSent:
            LogInfo(std::string(kNoServerMessage) + "，请求未发送: " + endpoint);
            RaiseCompleted(id, false);
            return NetworkResult<std::string>::Failure(attempt.message);
        case Attempt::Kind::Failed:
            break;
    }
    LogError(std::string(verb) + "请求异常: " + endpoint + ", 错误: " + attempt.message);
    RaiseCompleted(id, false);
    RaiseNetworkError(attempt.message);
    return NetworkResult<std::string>::Failure(attempt.message);
}

engine::Task<NetworkResult<std::string>> HttpTransport::RunGet(std::shared_ptr<HttpTransport> self,
                                                               std::string endpoint,
                                                               Headers headers) {
    const std::string id = GenerateRequestId("GET", endpoint);
    self->RaiseStarted(id);
    // Needs a configuration that allows it; without one, a GET goes to the server each time. The
    // same value is passed to ConcludeText, so reading and storing are switched together.
    const bool cacheOn = self->config_ && self->config_->EnableApiResponseCache();
    CachedResponse cached;
    if (cacheOn && self->TryGetFromCache(id, cached)) {
        self->LogInfo("从缓存返回API响应: " + endpoint);
        co_return NetworkResult<std::string>::Success(cached.Data);
    }
    Attempt attempt;
    // An exception from the attempts becomes a Failed outcome, so the caller gets a result and
    // ConcludeText still raises the completion event.
    try {
        attempt = co_await SendRequestWithRetry(self, endpoint, engine::HttpMethod::Get, {},
                                                headers, PostRetry::WithRetries);
    } catch (const std::exception& error) {
        attempt = Attempt{Attempt::Kind::Failed, std::nullopt, error.what()};
    }
    co_return self->ConcludeText("GET", id, endpoint, attempt, cacheOn);
}

engine::Task<NetworkResult<std::string>> HttpTransport::RunPost(std::shared_ptr<HttpTransport> self,
                                                                std::string endpoint, PostBody data,
                                                                Headers headers, PostRetry retry) {
    const std::string id = GenerateRequestId("POST", endpoint);
    self->RaiseStarted(id);
    Attempt attempt;
    try {
        attempt = co_await SendRequestWithRetry(self, endpoint, engine::HttpMethod::Post,
                                                std::move(data), headers, retry);
    } catch (const std::exception& error) {
        attempt = Attempt{Attempt::Kind::Failed, std::nullopt, error.what()};
    }
    // The false keeps POST answers out of the cache: a POST may change state on the server, so a
    // stored answer must not stand in for sending it.
    co_return self->ConcludeText("POST", id, endpoint, attempt, false);
}

engine::Task<TextureResult> HttpTransport::RunDownload(std::shared_ptr<HttpTransport> self,
                                                       std::string endpoint, bool useCache) {
    const std::string id = GenerateRequestId("DOWNLOAD_IMAGE", endpoint);
    const std::string url = self->ImageUrl(endpoint);
    self->RaiseStarted(id);
    const bool cacheOn = useCache && self->config_ && self->config_->EnableImageResourceCache();
    CachedResponse cached;
    // Looked up before the address check, so a stored picture is available even with no resource
    // host. The cache holds the encoded bytes, not the texture, so each hit decodes into a new
    // texture for its caller.
    if (cacheOn && self->TryGetFromCache(id, cached) && !cached.TextureData.empty()) {
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        if (texture->LoadImage(cached.TextureData)) {
            texture->setName(url);
            self->LogInfo("从缓存返回图片资源: " + url);
            co_return TextureResult::Success(std::move(texture));
        }
        // The stored bytes did not decode. The unused texture is released and the method goes on
        // to download the picture.
        texture->Destroy();
    }
    if (self->isDestroying_) {
        self->LogInfo("图片下载已取消: " + url);
        self->RaiseCompleted(id, false);
        co_return TextureResult::Failure("下载已取消");
    }
    // A relative path comes back from ImageUrl unchanged when no resource host is configured, and
    // there is nowhere to send it.
    if (!engine::Url::IsAbsoluteHttpUrl(url)) {
        self->LogInfo(std::string(kNoServerMessage) + "，请求未发送: " + url);
        self->RaiseCompleted(id, false);
        co_return TextureResult::Failure(std::string(kNoServerMessage));
    }
    engine::HttpRequest request;
    request.url = url;
    self->SetupRequest(request, {});
    // Written after SetupRequest, which has just filled in the ordinary request timeout; in the
    // other order the download's own limit would be lost.
    request.requestTimeout = std::chrono::seconds(
        self->config_ ? self->config_->DownloadTimeoutSeconds() : kDownloadTimeoutSeconds);
    std::optional<engine::HttpResponse> response;
    std::string error;
    try {
        response = co_await SendHTTPRequestAsync(self, std::move(request));
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Covers an unanswered request as well as an exception, whose text is then preferred. Of the
    // ways a download can fail, this is the one that raises OnNetworkError.
    if (!response) {
        const std::string message = error.empty() ? std::string(kNoResponse) : error;
        self->LogError("图片下载异常: " + url + ", 错误: " + message);
        self->RaiseCompleted(id, false);
        self->RaiseNetworkError(message);
        co_return TextureResult::Failure(message);
    }
    if (response->IsSuccess() && !response->body.empty()) {
        auto texture = std::make_shared<engine::Texture2D>(2, 2);
        if (texture->LoadImage(response->body)) {
            texture->setName(url);
            if (cacheOn) {
                // The body is moved away after LoadImage has read it, so the bytes that enter the
                // cache have already decoded once.
                self->CacheImageResponse(id, std::move(response->body));
            }
            self->RaiseCompleted(id, true);
            co_return TextureResult::Success(std::move(texture));
        }
        texture->Destroy();
        self->LogError("图片加载失败: " + url + ", 错误: " + "无法加载图片数据");
        self->RaiseCompleted(id, false);
        co_return TextureResult::Failure("无法加载图片数据");
    }
    // An HTTP error is reported by its reason phrase, "Not Found" for a 404, or by the general
    // text when the server sent none.
    const std::string reason = response->reason.empty() ? "下载失败" : response->reason;
    self->LogError("图片下载失败: " + url + ", 错误: " + reason);
    self->RaiseCompleted(id, false);
    co_return TextureResult::Failure(reason);
}

// ---- cache ----

bool HttpTransport::TryGetFromCache(const std::string& key, CachedResponse& out) {
    const auto it = cache_.find(key);
    if (it == cache_.end()) {
        return false;
    }
    // Hours to milliseconds: 24 hours give 86,400,000. The cast comes before the multiplication
    // because a 32-bit int would overflow from 597 hours on (2,149,200,000).
    const std::int64_t expiry =
        static_cast<std::int64_t>(config_ ? config_->CacheExpireHours() : kCacheExpireHours) *
        3600 * 1000;
    // An entry aged exactly the limit still counts as fresh. An older one is removed during the
    // lookup and reported as a miss.
    if (NowMilliseconds() - it->second.CacheTime > expiry) {
        cache_.erase(it);
        return false;
    }
    out = it->second;
    return true;
}

void HttpTransport::CacheResponse(const std::string& key, std::string text) {
    // Replaces an older entry for the key and restarts its age. The sweep follows the insertion,
    // so the new entry counts towards the limit.
    cache_[key] = CachedResponse{std::move(text), {}, NowMilliseconds()};
    CleanupCache();
}

void HttpTransport::CacheImageResponse(const std::string& key, std::vector<std::uint8_t> bytes) {
    // The text stays empty for a picture. RunDownload tests TextureData for being empty before it
    // decodes a hit.
    cache_[key] = CachedResponse{{}, std::move(bytes), NowMilliseconds()};
    CleanupCache();
}

void HttpTransport::CleanupCache() {
    const int limit = config_ ? config_->MaxCacheEntries() : kMaxCacheEntries;
    // The limit decides when to sweep, not what goes: with a limit of 50, the 51st entry triggers
    // the sweep, which removes expired entries and keeps fresh ones.
    if (static_cast<int>(cache_.size()) <= limit) {
        return;
    }
    const std::int64_t expiry =
        static_cast<std::int64_t>(config_ ? config_->CacheExpireHours() : kCacheExpireHours) *
        3600 * 1000;
    // The same boundary as in TryGetFromCache: an entry aged exactly the limit stays.
    const std::int64_t oldest = NowMilliseconds() - expiry;
    std::erase_if(cache_, [&](const auto& entry) { return entry.second.CacheTime < oldest; });
}

void HttpTransport::ClearCache() {
    cache_.clear();
    LogInfo("缓存已清空");
}

void HttpTransport::CancelAllRequests() {
    // After Shutdown the source is disposed and the call does nothing, so a closed transport is
    // not given a fresh, uncancelled source.
    if (cancellation_.IsDisposed() || cancellation_.IsCancellationRequested()) {
        return;
    }
    LogInfo("手动取消所有正在进行的请求...");
    cancellation_.Cancel();
    cancellation_.Dispose();
    // A cancelled source stays cancelled, so later operations need a new one for their retry
    // waits.
    cancellation_ = engine::CancellationSource();
    LogInfo("所有请求已取消");
}

std::size_t HttpTransport::activeRequestCount() const {
    // Takes the lock itself because completions remove entries from the same map; do not call it
    // with the lock already held.
    std::lock_guard lock(active_->lock);
    return active_->requests.size();
}

void HttpTransport::DebugDumpMemoryAndRequests() const {
    try {
        LogInfo(fmt::format("Debug 状态\n缓存条目: {}\n活跃请求: {}", cache_.size(),
                            activeRequestCount()));
    } catch (const std::exception&) {
        // A diagnostic line is not worth an error.
    }
}

}  // namespace CrossPromotion::Network

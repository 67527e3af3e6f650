/*
 * Builds HTTP requests, hands them to the run's transport and turns the results into text, sprites
 * or lengths. Most operations are coroutines that pass through Send, which wraps the transport's
 * callback in a promise; the size query uses the callback directly so that it also works from
 * other threads. A transport failure arrives as a result without a response, and a status of 400
 * or more is treated as a failure too. How failures surface differs: GetString, LoadImage and the
 * POST path return an empty value, while DownloadString and the blocking size query throw.
 */
#include "ads/native/HttpHelper.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "ads/native/ContentType.h"
#include "ads/native/NativeAdsEnvironment.h"
#include "ads/native/ResponseCharset.h"
#include "ads/native/TextDecoder.h"
#include "core/LogManager.h"
#include "platform/async/MainThread.h"
#include "platform/async/Promise.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Strings.h"
#include "platform/net/Url.h"
#include "platform/render/Texture2D.h"

namespace RavoAds {

namespace {

// LogManager::Init connects these sinks along with the ad kit's own.
const bool kConnectedByLogManager = [] {
    // Registered while static objects are initialized; the helper instance is first touched when
    // the connector itself runs.
    BaseSpace::LogManager::AddConnector([] {
        HttpHelper& http = HttpHelper::Instance();
        http.httpLog = [](const std::string& line) { engine::Debug::Log(line); };
        http.httpLogWarning = [](const std::string& line) { engine::Debug::LogWarning(line); };
        http.httpLogError = [](const std::string& line) { engine::Debug::LogError(line); };
    });
    return true;
}();

// Redirects and other statuses below 400 are not errors here; a 304 goes on to the caller like a
// 200.
bool IsErrorStatus(int status) {
    return status >= 400;
}

std::string ErrorStatusText(const std::string& method, const std::string& url,
                            const NativeHttpResponse& response) {
    return method + " " + url + ": the remote server returned an error: (" +
           std::to_string(response.status) + ") " + response.reason;
}

// The run's transport; looked up without creating anything, so any thread may ask.
std::shared_ptr<NativeHttpTransport> CurrentTransport() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    const NativeAdsEnvironment* environment =
        runtime ? runtime->TryService<NativeAdsEnvironment>() : nullptr;
    return environment ? environment->transport : nullptr;
}

std::string NoResponseText(const std::string& method, const std::string& url,
                           const std::string& error) {
    return method + " " + url + ": " + error;
}

}  // namespace

// Nothing is connected here: the registration happens in the constant's initializer.
HttpHelper::HttpHelper() {
    (void)kConnectedByLogManager;
}

// Calling an empty std::function throws, so an unconnected sink is skipped; the two methods below
// do the same.
void HttpHelper::Info(const std::string& text) const {
    if (httpLog) {
        httpLog(text);
    }
}

void HttpHelper::Warning(const std::string& text) const {
    if (httpLogWarning) {
        httpLogWarning(text);
    }
}

void HttpHelper::Error(const std::string& text) const {
    if (httpLogError) {
        httpLogError(text);
    }
}

bool HttpHelper::IsHttpUrl(std::string_view url) {
    if (!engine::Url::IsAbsoluteHttpUrl(url)) {
        return false;
    }
    for (const char c : url) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there, and
        // non-ASCII characters would be refused as controls.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
            return false;  // no blanks or controls: they would split the request line
        }
    }
    return true;
}

// The common gate for URLs: a bad one throws before anything is sent. GetString and ResumeDownload
// catch this; in the other coroutines it fails the task.
NativeHttpRequest HttpHelper::CreateRequest(const std::string& url, const std::string& method) {
    if (!IsHttpUrl(url)) {
        throw std::invalid_argument("Invalid URI: '" + url + "' is not an http or https URL");
    }
    NativeHttpRequest request;
    request.method = method;
    request.url = url;
    return request;
}

// Tests only the prefix, ignoring case, and relies on CreateRequest having checked the whole URL
// first. Plain http requests leave unchanged.
void HttpHelper::TurnToHttpsProtoal(const std::string& url, NativeHttpRequest& request) {
    if (!engine::Strings::StartsWithIgnoreCase(url, "https")) {
        return;
    }
    const NativeAdsEnvironment* environment =
        engine::Runtime::TryCurrent()
            ? engine::Runtime::Current().TryService<NativeAdsEnvironment>()
            : nullptr;
    // Without an environment the TLS settings keep their defaults, with no CA or revocation file
    // taken over.
    TlsSettings tls;
    if (environment) {
        tls.caFile = environment->caFile;
        tls.crlFile = environment->crlFile;
    }
    request.tls = tls;
    request.keepAlive = false;
    request.suppressExpectContinue = true;
    request.SetHeader("User-Agent", kUserAgent);
}

std::string HttpHelper::GetResposeEncoding(const NativeHttpResponse& response) {
    return ResponseCharset::FromContentType(response.Header("Content-Type"));
}

std::string HttpHelper::ReadBody(const NativeHttpResponse& response) {
    return TextDecoder::Decode(GetResposeEncoding(response), response.body);
}

// Serves the warning in PostAsync, where statuses from 400 up are already filtered out, so names
// are needed for redirects only; others, such as 306, appear as numbers.
std::string HttpHelper::StatusName(int status) {
    switch (status) {
        case 300:
            return "MultipleChoices";
        case 301:
            return "MovedPermanently";
        case 302:
            return "Found";
        case 303:
            return "SeeOther";
        case 304:
            return "NotModified";
        case 305:
            return "UseProxy";
        case 307:
            return "TemporaryRedirect";
        case 308:
            return "PermanentRedirect";
        default:
            return std::to_string(status);
    }
}

// A missing transport is reported like a network failure, as a result with an error text, so
// callers need one check for both.
engine::Task<NativeHttpResult> HttpHelper::Send(NativeHttpRequest request) {
    std::shared_ptr<NativeHttpTransport> transport = NativeAdsEnvironment::Current().transport;
    if (!transport) {
        co_return NativeHttpResult{std::nullopt, "no network transport in this run"};
    }
    const engine::Promise<NativeHttpResult> done;
    // The callback keeps its own copy of the promise; the coroutine stays suspended until the
    // callback has set the result.
    transport->Send(std::move(request),
                    [done](NativeHttpResult result) { done.SetResult(std::move(result)); });
    co_return co_await done;
}

engine::Task<std::optional<std::string>> HttpHelper::GetString(std::string url) {
    if (url.empty()) {
        Warning("url is null or empty");
        co_return std::nullopt;
    }
    // Each failing branch fills this text and falls through to the reporting at the end; only a
    // decoded body returns from inside the try.
    std::string failure;
    try {
        NativeHttpRequest request = CreateRequest(url, "GET");
        TurnToHttpsProtoal(url, request);
        const NativeHttpResult result = co_await Send(std::move(request));
        if (!result.response) {
            failure = NoResponseText("GET", url, result.error);
        } else if (IsErrorStatus(result.response->status)) {
            failure = ErrorStatusText("GET", url, *result.response);
        } else {
            co_return ReadBody(*result.response);
        }
    } catch (const std::exception& error) {
        // Also reached when ReadBody meets an unknown character set, although a response did
        // arrive.
        failure = NoResponseText("GET", url, error.what());
    }
    // The engine log gets the failure even while the sinks are still unconnected.
    engine::Debug::LogError(failure);
    Error(failure);
    co_return std::nullopt;
}

NativeHttpRequest HttpHelper::GenerateRequest(const std::string& url, std::string jsonData,
                                              std::int64_t timeoutMs,
                                              std::int64_t readWriteTimeoutMs) {
    NativeHttpRequest request = CreateRequest(url, "POST");
    TurnToHttpsProtoal(url, request);
    request.timeoutMs = timeoutMs;
    request.readWriteTimeoutMs = readWriteTimeoutMs;
    request.SetHeader("Content-Type", ContentType::Application_Json);
    // Counts bytes, not characters, so an é in UTF-8 counts as 2. It has to be read before
    // jsonData is moved into the body below.
    request.SetHeader("Content-Length", std::to_string(jsonData.size()));
    request.body = std::move(jsonData);
    return request;
}

engine::Task<std::string> HttpHelper::PostJsonAsync(std::string url, std::string jsonData,
                                                    std::int64_t timeoutMs) {
    NativeHttpRequest request =
        GenerateRequest(url, std::move(jsonData), kPostTimeoutMs, kReadWriteTimeoutMs);
    // Replaces the default of 100000 ms set just above; the read/write time-out stays at 10000 ms.
    request.timeoutMs = timeoutMs;
    co_return co_await PostAsync(std::move(request));
}

engine::Task<std::optional<NativeHttpResponse>> HttpHelper::GetResponse(NativeHttpRequest request) {
    // Copied first because the request is moved into Send, and the error texts still need both.
    const std::string method = request.method;
    const std::string url = request.url;
    NativeHttpResult result = co_await Send(std::move(request));
    if (!result.response) {
        Error(NoResponseText(method, url, result.error));
        co_return std::nullopt;
    }
    if (IsErrorStatus(result.response->status)) {
        Error(ErrorStatusText(method, url, *result.response));
        co_return std::nullopt;
    }
    // The explicit move avoids copying the body, since a member of a local is not moved
    // automatically.
    co_return std::move(result.response);
}

// An empty text can mean no response, a status of 400 or more, an unreadable body or a body that
// really is empty; the caller cannot tell them apart.
engine::Task<std::string> HttpHelper::PostAsync(NativeHttpRequest request) {
    const std::optional<NativeHttpResponse> response = co_await GetResponse(std::move(request));
    std::string result;
    if (!response) {
        co_return result;
    }
    try {
        result = ReadBody(*response);
        // Only statuses below 200 or from 300 to 399 get here: a 302 logs "Found" and its body is
        // still returned.
        if (response->status < 200 || response->status > 299) {
            Warning("StautCode:" + StatusName(response->status) + "   Context:" + result);
        }
    } catch (const std::exception& error) {
        Error(error.what());
    }
    co_return result;
}

// Fetches the whole body with one GET and appends it to ms, which must not be null; what the
// buffer already holds stays in front.
engine::Task<bool> HttpHelper::ResumeDownload(std::string url, std::shared_ptr<std::string> ms,
                                              std::function<void()> callback) {
    std::string failure;
    try {
        NativeHttpRequest request = CreateRequest(url, "GET");
        TurnToHttpsProtoal(url, request);
        request.readChunkSize = kImageChunkSize;
        Info("Start");
        NativeHttpResult result = co_await Send(std::move(request));
        if (!result.response) {
            failure = NoResponseText("GET", url, result.error);
        } else if (IsErrorStatus(result.response->status)) {
            failure = ErrorStatusText("GET", url, *result.response);
        } else {
            ms->append(result.response->body);
            if (callback) {
                // Runs once, after the whole body is appended. If it throws, the task gives false
                // although the bytes are already in the buffer.
                callback();
            }
            co_return true;
        }
    } catch (const std::exception& error) {
        failure = NoResponseText("GET", url, error.what());
    }
    Error(failure);
    co_return false;
}

engine::Task<std::shared_ptr<engine::Sprite>> HttpHelper::LoadImage(std::string url,
                                                                    ImageSize size) {
    if (url.empty()) {
        Warning("url is null or empty");
        co_return nullptr;
    }
    const auto buffer = std::make_shared<std::string>();
    const bool downloaded = co_await ResumeDownload(url, buffer, nullptr);
    engine::Debug::Log(std::to_string(buffer->size()));
    // A failed download or bytes that are no image give no picture: a sprite over an empty
    // texture would only make the callers divide by a zero size.
    if (!downloaded || buffer->empty()) {
        co_return nullptr;
    }
    // The requested size only starts the texture; the sprite below uses the size the texture
    // reports after decoding.
    auto texture = std::make_shared<engine::Texture2D>(size.width, size.height);
    // Points into the buffer's own storage, so the buffer must stay alive and unchanged until
    // decoding is done.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer->data());
    if (!texture->LoadImage(std::span(bytes, buffer->size())) || texture->width() <= 0 ||
        texture->height() <= 0) {
        engine::Debug::LogWarning("not an image: " + url);
        // No sprite takes over this texture, so it is destroyed here; on success that falls to the
        // caller.
        texture->Destroy();
        co_return nullptr;
    }
    const int width = texture->width();
    const int height = texture->height();
    engine::Debug::Log("width:" + std::to_string(width) + "   height:" + std::to_string(height));
    co_return engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
        engine::Vector2(0.0f, 0.0f));
}

// Has no try block, so a bad URL, a missing response or an error status leaves as an exception of
// the task. The charset in the response header is not consulted.
engine::Task<std::string> HttpHelper::DownloadString(std::string url) {
    NativeHttpRequest request = CreateRequest(url, "GET");
    const NativeHttpResult result = co_await Send(std::move(request));
    if (!result.response) {
        throw std::runtime_error(NoResponseText("GET", url, result.error));
    }
    if (IsErrorStatus(result.response->status)) {
        throw std::runtime_error(ErrorStatusText("GET", url, *result.response));
    }
    co_return TextDecoder::Decode("UTF-8", result.response->body);
}

// An invalid URL throws before done is called. Without a transport, done runs on the calling
// thread before this method returns, so callers must not hold a lock that done needs.
void HttpHelper::GetContentLength(
    const std::string& url,
    std::function<void(std::optional<std::int64_t>, std::string error)> done) {
    NativeHttpRequest request = CreateRequest(url, "GET");
    std::shared_ptr<NativeHttpTransport> transport = CurrentTransport();
    if (!transport) {
        done(std::nullopt, "no network transport in this run");
        return;
    }
    transport->Send(std::move(request), [url, done](NativeHttpResult result) {
        if (!result.response) {
            done(std::nullopt, NoResponseText("GET", url, result.error));
        } else if (IsErrorStatus(result.response->status)) {
            done(std::nullopt, ErrorStatusText("GET", url, *result.response));
        } else {
            // An empty error with no length means that the server answered but announced none.
            done(result.response->ContentLength(), std::string());
        }
    });
}

std::optional<std::int64_t> HttpHelper::GetContentLengthBlocking(const std::string& url) {
    if (engine::OnMainThread()) {
        throw std::logic_error("a blocking size check must not run on the main thread");
    }
    struct Wait {
        std::mutex lock;
        std::condition_variable ready;
        bool done = false;
        std::optional<std::int64_t> length;
        std::string error;
    };
    // Shared with the callback because this method may give up and return first; a late answer
    // then still finds a valid lock and fields.
    const auto wait = std::make_shared<Wait>();
    GetContentLength(url, [wait](std::optional<std::int64_t> length, std::string error) {
        std::lock_guard guard(wait->lock);
        wait->length = length;
        wait->error = std::move(error);
        wait->done = true;
        wait->ready.notify_all();
    });
    // A transport shut down meanwhile drops the completion: give up after the request's own
    // time-out rather than wait for ever.
    const auto limit = std::chrono::milliseconds(NativeHttpRequest{}.timeoutMs + 1000);
    // Taken only after GetContentLength has returned: without a transport the callback has already
    // run on this thread, and holding the lock then would deadlock.
    std::unique_lock guard(wait->lock);
    // The predicate covers both an answer that came before the wait began and a wake-up without
    // one.
    if (!wait->ready.wait_for(guard, limit, [&] { return wait->done; })) {
        throw std::runtime_error("GET " + url + ": no answer in time");
    }
    if (!wait->error.empty()) {
        throw std::runtime_error(wait->error);
    }
    return wait->length;
}

}  // namespace RavoAds

#pragma once
// The native-ad side's small HTTP client: a text GET (impression and click trackers), a JSON
// POST (the bid request), an image download, and the plain "web client" GET and size-only GET
// of the device tools. Every operation starts on the main thread and resumes there; the I/O
// runs in the run's transport (NativeAdsEnvironment), never blocking the main thread.
//
// https requests get fixed settings: TLS 1.2 only with the standard chain, host-name and
// revocation checks, HTTP/1.1 with "Connection: close", no "Expect: 100-continue", at most 100
// connections per server and a fixed User-Agent. Plain http requests keep the defaults.
//
// Reports go to three sinks, empty (silent) until LogManager::Init connects them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/native/NativeHttpTransport.h"
#include "core/Singleton.h"
#include "platform/async/Task.h"
#include "platform/render/Sprite.h"

namespace RavoAds {

class HttpHelper : public Singleton<HttpHelper> {
  public:
    static constexpr std::string_view kTypeName = "RavoAds.HttpHelper";
    static constexpr const char* kUserAgent =
        "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.2; .NET CLR 1.1.4322; .NET CLR "
        "2.0.50727)";
    static constexpr std::int64_t kPostTimeoutMs = 100000;
    static constexpr std::int64_t kReadWriteTimeoutMs = 10000;
    static constexpr std::size_t kImageChunkSize = 2048;

    struct ImageSize {
        int width = 0;
        int height = 0;
    };

    using Sink = std::function<void(const std::string&)>;
    Sink httpLog;
    Sink httpLogWarning;
    Sink httpLogError;

    HttpHelper();

    // The whole body as text; none for an empty URL, a failure, an error status or an unknown
    // character set (the failure goes to the engine's error log and the error sink).
    engine::Task<std::optional<std::string>> GetString(std::string url);
    // The answer's body as text; "" when no response came. A status outside 2xx that still
    // has a readable body gives the body with a warning. A URL that cannot be parsed fails
    // the task.
    engine::Task<std::string> PostJsonAsync(std::string url, std::string jsonData,
                                            std::int64_t timeoutMs);
    // A sprite over the decoded image (pivot at the bottom-left corner), or none when the URL
    // is empty, the download failed or the bytes do not decode. The sprite and its texture
    // belong to the caller, who destroys them when they are no longer shown.
    engine::Task<std::shared_ptr<engine::Sprite>> LoadImage(std::string url, ImageSize size);

    // The steps the operations above are made of.
    NativeHttpRequest GenerateRequest(const std::string& url, std::string jsonData,
                                      std::int64_t timeoutMs, std::int64_t readWriteTimeoutMs);
    engine::Task<std::string> PostAsync(NativeHttpRequest request);
    engine::Task<std::optional<NativeHttpResponse>> GetResponse(NativeHttpRequest request);
    engine::Task<bool> ResumeDownload(std::string url, std::shared_ptr<std::string> ms,
                                      std::function<void()> callback);
    static void TurnToHttpsProtoal(const std::string& url, NativeHttpRequest& request);
    static std::string GetResposeEncoding(const NativeHttpResponse& response);

    // A plain GET decoded as UTF-8, without the https settings; throws on any failure.
    engine::Task<std::string> DownloadString(std::string url);
    // The Content-Length a GET of the URL announces (none without one). The blocking form waits on
    // the calling thread and refuses the main thread; the other calls `done` on the transport's
    // thread. Both report a failure as an error.
    std::optional<std::int64_t> GetContentLengthBlocking(const std::string& url);
    void GetContentLength(const std::string& url,
                          std::function<void(std::optional<std::int64_t>, std::string error)> done);

    // Whether the text is an absolute http or https URL with a host.
    static bool IsHttpUrl(std::string_view url);
    // The body decoded by the response's character set; throws TextDecoder::UnknownCharset.
    static std::string ReadBody(const NativeHttpResponse& response);

  private:
    void Info(const std::string& text) const;
    void Warning(const std::string& text) const;
    void Error(const std::string& text) const;
    static NativeHttpRequest CreateRequest(const std::string& url, const std::string& method);
    static std::string StatusName(int status);
    static engine::Task<NativeHttpResult> Send(NativeHttpRequest request);
};

}  // namespace RavoAds

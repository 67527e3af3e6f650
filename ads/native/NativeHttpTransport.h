#pragma once
// What the native-ad HTTP client asks of the network: one request out, one result back. The
// transport does the I/O off the main thread and may complete on any thread; HttpHelper brings
// the result back to the main thread. A transport follows the request's settings and sends
// nothing the request does not name (no Accept-Encoding of its own), but decodes a gzip or
// deflate body if a server sends one anyway.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RavoAds {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The value of the first header of that name (any letter case).
std::optional<std::string> FindHeader(const HeaderList& headers, std::string_view name);

// Settings of a request to an https URL; plain http requests leave them unset.
struct TlsSettings {
    bool tls12Only = true;        // TLS 1.2 is the only protocol offered
    bool checkRevocation = true;  // against the CRLs given, or the system's
    std::string caFile;           // trust anchors in place of the system's (tests)
    std::string crlFile;          // revocation lists (tests)
    int maxConnectionsPerHost = 100;
};

struct NativeHttpRequest {
    std::string method = "GET";
    std::string url;
    HeaderList headers;
    std::string body;
    std::int64_t timeoutMs = 100000;           // the whole exchange
    std::int64_t readWriteTimeoutMs = 300000;  // the longest wait for the next bytes
    std::size_t readChunkSize = 0;             // read the body in pieces this large (0: any)
    bool keepAlive = true;                     // false: "Connection: close"
    bool suppressExpectContinue = false;       // never send "Expect: 100-continue"
    std::optional<TlsSettings> tls;

    // Sets a header by name, replacing an earlier one of that name.
    void SetHeader(std::string name, std::string value);
};

struct NativeHttpResponse {
    int status = 0;
    std::string reason;
    HeaderList headers;
    std::string body;  // decoded from gzip or deflate if the server compressed it

    std::optional<std::string> Header(std::string_view name) const {
        return FindHeader(headers, name);
    }
    // The announced Content-Length, none when absent or not a number.
    std::optional<std::int64_t> ContentLength() const;
};

// A response, or the text of the failure when none came (no connection, a time-out, a TLS
// failure, a refused certificate).
struct NativeHttpResult {
    std::optional<NativeHttpResponse> response;
    std::string error;
};

class NativeHttpTransport {
  public:
    using Completion = std::function<void(NativeHttpResult)>;
    virtual ~NativeHttpTransport() = default;
    // Starts the request and returns at once; `done` runs exactly once, on any thread (a
    // transport that has been shut down may drop it).
    virtual void Send(NativeHttpRequest request, Completion done) = 0;
};

}  // namespace RavoAds

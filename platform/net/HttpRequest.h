#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpHeaders.h"

namespace engine {

enum class HttpMethod { Get, Post, Put, Patch, Delete, Head };

std::string_view HttpMethodName(HttpMethod method);

enum class TlsVersion { Default, Tls12, Tls13 };

// Certificate rules of one request. The peer's chain and host name are always checked;
// nothing here can switch that off.
struct HttpTlsSettings {
    TlsVersion minimum = TlsVersion::Default;
    TlsVersion maximum = TlsVersion::Default;  // Default: no upper limit
    // PEM file of the trust anchors; empty: the client's setting, else the system's store.
    std::string caFile;
    // PEM file of revocation lists to check the chain against; empty: none.
    std::string crlFile;
};

// One HTTP/1.1 exchange. Unset time-outs take the client's settings. Redirects are never
// followed and answers are never decompressed: the caller sees what the server sent.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // an absolute http or https URL; anything else fails without a connection
    HttpHeaders headers;
    // Sent with its Content-Length. Without a "Content-Type" header none is sent.
    std::optional<std::vector<std::uint8_t>> body;

    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> requestTimeout;  // the whole exchange
    // Ends the exchange when no byte moves for this long.
    std::optional<std::chrono::milliseconds> stallTimeout;
    std::optional<std::string> userAgent;

    // A new connection that is closed afterwards: no kept-alive connection is reused, so the
    // library never re-sends the request on its own after a reused connection turns out dead.
    bool freshConnection = false;
    HttpTlsSettings tls;

    // Off by default: the caller sees the bytes the server sent. On, a body that a server sent
    // compressed with gzip or deflate anyway is handed over decompressed; Accept-Encoding is
    // still not sent, so nothing invites the server to compress.
    bool decodeContent = false;
    // Reads the body in pieces of at most this many bytes (the library's receive buffer);
    // none: the library's default size.
    std::optional<std::size_t> readBufferSize;

    void SetBody(std::string_view text) { body.emplace(text.begin(), text.end()); }
};

}  // namespace engine

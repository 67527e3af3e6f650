#pragma once
#include <optional>
#include <string>

#include "platform/net/HttpResponse.h"

namespace engine {

// Why an exchange ended without an answer.
enum class HttpErrorKind {
    None,
    InvalidUrl,  // not an absolute http(s) URL: nothing was sent
    Connect,     // no connection (refused, unreachable, unknown host)
    Timeout,
    Tls,        // the handshake or the certificate check failed
    Aborted,    // HttpTransfer::Abort, or the client shutting down
    Transport,  // the connection broke or the answer was not HTTP
};

struct HttpResult {
    std::optional<HttpResponse> response;  // none when the exchange failed
    HttpErrorKind error = HttpErrorKind::None;
    std::string errorMessage;

    bool hasResponse() const { return response.has_value(); }
};

}  // namespace engine

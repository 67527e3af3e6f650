#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/HttpHeaders.h"

namespace engine {

// A complete answer: status line, header fields and the body bytes as they arrived.
struct HttpResponse {
    int status = 0;
    std::string reason;  // the status line's reason text ("Not Found"), may be empty
    HttpHeaders headers;
    std::vector<std::uint8_t> body;

    std::string Text() const { return std::string(body.begin(), body.end()); }
    // 200 to 299, and 304.
    bool IsSuccess() const { return (status >= 200 && status <= 299) || status == 304; }
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Json.h"

namespace CrossPromotion::Network {

// What a POST carries: nothing, text (its UTF-8 bytes, no content type), raw bytes, or a JSON
// document (its compact text, sent as "application/json" unless a content type is given).
using PostBody =
    std::variant<std::monostate, std::string, std::vector<std::uint8_t>, engine::JsonNode>;

// How often a POST may be sent.
enum class PostRetry {
    // Up to the configured retries, like every API request.
    WithRetries,
    // Exactly once, on a new connection: for requests the server must not apply twice.
    SendOnce,
};

}  // namespace CrossPromotion::Network

/*
 * Finds and replaces headers without regard to letter case, and reads the body length from them.
 */
#include "ads/native/NativeHttpTransport.h"

#include "platform/engine/Strings.h"

namespace RavoAds {

std::optional<std::string> FindHeader(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (engine::Strings::EqualsIgnoreCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

void NativeHttpRequest::SetHeader(std::string name, std::string value) {
    for (auto& [key, old] : headers) {
        if (engine::Strings::EqualsIgnoreCase(key, name)) {
            // Replaced in place, so the header keeps its position and the spelling of its first
            // name.
            old = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

std::optional<std::int64_t> NativeHttpResponse::ContentLength() const {
    const std::optional<std::string> text = Header("Content-Length");
    std::int64_t length = 0;
    // A negative number counts as absent, so a caller gets zero or more, or none.
    if (!text || !engine::Strings::TryParseInt64(*text, length) || length < 0) {
        return std::nullopt;
    }
    return length;
}

}  // namespace RavoAds

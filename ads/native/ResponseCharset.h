#pragma once
// Which character set an answer's body is in, from its Content-Type header only (a
// Content-Encoding header names a compression, never a character set).
//
// 1. The text after "charset=" (any letter case) up to the next ';' or the end, as written.
// 2. No header, or none with "charset=": UTF-8 for a JSON media type, else "ISO-8859-1".
// 3. "charset=" with nothing after it: the header's parameters (split at ';' and '；') that
//    mention "charset" name it after their '='; the last one wins, and UTF-8 without one.
// A byte-order mark at the start of the body still overrides the result (TextDecoder).
#include <optional>
#include <string>
#include <string_view>

namespace RavoAds {

class ResponseCharset {
  public:
    static std::string FromContentType(const std::optional<std::string>& contentType);
    // "application/json", "text/json" and any "…+json" type, parameters ignored.
    static bool IsJsonMediaType(std::string_view contentType);
};

}  // namespace RavoAds

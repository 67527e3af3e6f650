/*
 * Takes URL texts apart and handles their escapes. Parse cuts off the scheme, then fragment, query
 * and path, and reads host and port from what is left; malformed input gives nullopt. The http
 * test builds on Parse, and the origin comparison relies on the lower case it stores. Parse leaves
 * escapes as they are, while ParseQuery decodes them after splitting.
 */
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsSchemeChar(char c, bool first) {
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) {
        return alpha;
    }
    return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    const std::size_t colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        if (!IsSchemeChar(text[i], i == 0)) {
            return std::nullopt;
        }
    }
    Url url;
    url.scheme = Lower(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 3);
    // The fragment goes first, so a "?" behind "#" stays in it: "h#a?b" has the fragment "a?b" and
    // no query.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        url.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        url.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    std::string_view authority = rest;
    // The query is already gone, so a "/" inside it cannot start the path: "h?u=/x" keeps an empty
    // path.
    if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
        url.path = std::string(rest.substr(slash));
        authority = rest.substr(0, slash);
    }
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);  // user information is not part of the host
    }
    std::string_view host = authority;
    std::string_view port;
    // Brackets keep an IPv6 literal's own colons apart from the port's: "[::1]:81" gives host
    // "::1" and port "81".
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                return std::nullopt;
            }
            port = after.substr(1);
        }
    } else if (const std::size_t c = authority.rfind(':'); c != std::string_view::npos) {
        host = authority.substr(0, c);
        port = authority.substr(c + 1);
    }
    if (host.empty()) {
        return std::nullopt;
    }
    url.host = Lower(host);
    // A bare "h:" has an empty port here and is accepted as naming none.
    if (!port.empty()) {
        int value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // from_chars stops at the first non-digit without an error, so the end check is what
        // rejects "80x"; it also reads a minus sign, hence the lower bound.
        if (error != std::errc() || end != port.data() + port.size() || value < 0 ||
            value > 65535) {
            return std::nullopt;
        }
        url.port = value;
    }
    return url;
}

bool Url::IsAbsoluteHttpUrl(std::string_view text) {
    const std::optional<Url> url = Parse(text);
    return url && (url->scheme == "http" || url->scheme == "https");
}

int Url::EffectivePort() const {
    if (port >= 0) {
        return port;
    }
    if (scheme == "http") {
        return 80;
    }
    if (scheme == "https") {
        return 443;
    }
    return -1;
}

bool Url::SameOrigin(const Url& other) const {
    return scheme == other.scheme && host == other.host && EffectivePort() == other.EffectivePort();
}

std::string Url::Unescape(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter "A"; a non-hex escape such as "%zz" falls
            // through and is copied as it stands.
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> Url::ParseQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> items;
    std::size_t start = 0;
    // A start equal to the size is still valid for substr and yields an empty item: "a&" makes
    // that pass with start 2, skips it, and ends with start 3.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos) {
            end = query.size();
        }
        const std::string_view item = query.substr(start, end - start);
        if (!item.empty()) {
            // Splits at the first "=" before unescaping, so "a=b=c" has the value "b=c" and an
            // escaped "%3D" or "%26" remains data.
            const std::size_t equals = item.find('=');
            if (equals == std::string_view::npos) {
                items.emplace_back(Unescape(item, true), std::string());
            } else {
                items.emplace_back(Unescape(item.substr(0, equals), true),
                                   Unescape(item.substr(equals + 1), true));
            }
        }
        start = end + 1;
    }
    return items;
}

std::string Url::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The unsigned value keeps the table index within 0 to 15: byte 0xE9 gives 14 and 9,
        // written "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

}  // namespace engine

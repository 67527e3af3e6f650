#pragma once
// URL texts as the HTTP client and its callers see them: the parts of an absolute URL, the
// absolute-URL test, query parsing with unescaping, and percent-encoding of a value.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Url {
  public:
    std::string scheme;  // lower case: "http", "https", "market" ...
    std::string host;    // lower case, without brackets for IPv6 literals
    int port = -1;       // -1 when the text names none
    std::string path;    // from the first "/" after the host, "" when none
    std::string query;   // after "?", without it; raw (still escaped)
    std::string fragment;

    // The parts of "scheme://host[:port][/path][?query][#fragment]"; none for anything else
    // (a relative path, a missing host, a bad port).
    static std::optional<Url> Parse(std::string_view text);
    // Whether `text` is an absolute http or https URL with a host.
    static bool IsAbsoluteHttpUrl(std::string_view text);
    // The port in effect: the given one, else 80 for http and 443 for https.
    int EffectivePort() const;
    // Whether two URLs name the same scheme, host and effective port.
    bool SameOrigin(const Url& other) const;

    // "a=1&b=%20x" -> {("a", "1"), ("b", " x")}: "+" reads as a blank, "%XX" as its byte;
    // an item without "=" has an empty value; empty items are skipped.
    static std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query);
    static std::string Unescape(std::string_view text, bool plusIsSpace);
    // Every byte except the unreserved ones (letters, digits, "-", ".", "_", "~") as "%XX".
    static std::string PercentEncode(std::string_view text);
};

}  // namespace engine

/*
 * Picks the name of an answer body's character set in up to three steps. FromContentType takes the
 * text after the first "charset=", turns to the media type when that key is absent, and to
 * FromParameters when the key is there with an empty value. The name is not checked against a list
 * of known sets, so a caller must be ready for one that its decoder refuses.
 */
#include "ads/native/ResponseCharset.h"

#include <vector>

#include "ads/native/ConstCode.h"
#include "platform/engine/Strings.h"

namespace RavoAds {

namespace {

constexpr std::string_view kCharsetKey = "charset=";

// Changes ASCII letters only, byte for byte, so an offset found in the result also fits the
// original text.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Empty pieces are dropped, so "charset=" split at "=" gives one piece, not two.
std::vector<std::string> SplitAt(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        const std::string_view piece = text.substr(start, at - start);
        if (!piece.empty()) {
            out.emplace_back(piece);
        }
        if (at == std::string_view::npos) {
            return out;
        }
        start = at + separator.size();
    }
}

// Rule 3: the parameters that mention "charset", each naming the set after its '='.
std::string FromParameters(std::string_view header) {
    std::vector<std::string> pieces{std::string(header)};
    // Each separator splits the pieces left by the one before it, so a header mixing separators
    // still comes fully apart.
    for (const std::string_view separator : ConstCode::semicolonSeparator) {
        std::vector<std::string> next;
        for (const std::string& piece : pieces) {
            for (std::string& part : SplitAt(piece, separator)) {
                next.push_back(std::move(part));
            }
        }
        pieces = std::move(next);
    }
    std::string name;
    for (const std::string& piece : pieces) {
        if (piece.find("charset") == std::string::npos) {
            continue;
        }
        const std::vector<std::string> halves = SplitAt(piece, "=");
        if (halves.size() >= 2) {
            name = halves[1];
        }
    }
    return name.empty() ? "UTF-8" : name;
}

}  // namespace

bool ResponseCharset::IsJsonMediaType(std::string_view contentType) {
    const std::string type =
        Lower(engine::Strings::Trim(contentType.substr(0, contentType.find(';'))));
    // The length test keeps a bare "+json", five characters with no type before it, from counting
    // as JSON.
    return type == "application/json" || type == "text/json" ||
           (type.size() > 5 && type.ends_with("+json"));
}

std::string ResponseCharset::FromContentType(const std::optional<std::string>& contentType) {
    if (!contentType) {
        return "ISO-8859-1";
    }
    const std::string& header = *contentType;
    // The search runs on a lowered copy but the name is cut from the header itself, which keeps
    // its case: "text/html; Charset=GBK" has the key at 11, the name from 19, and gives "GBK".
    const std::size_t key = Lower(header).find(kCharsetKey);
    if (key == std::string::npos) {
        return IsJsonMediaType(header) ? "UTF-8" : "ISO-8859-1";
    }
    const std::size_t start = key + kCharsetKey.size();
    const std::size_t end = header.find(';', start);
    const std::string name = header.substr(start, end == std::string::npos ? end : end - start);
    if (!name.empty()) {
        return name;
    }
    // For example "text/html; charset=; charset=gbk" has an empty first value and gets "gbk" from
    // here.
    return FromParameters(header);
}

}  // namespace RavoAds

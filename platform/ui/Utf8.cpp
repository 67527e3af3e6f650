/*
 * Converts between UTF-8 bytes and code points. Decode is strict: it turns each malformed sequence
 * into a replacement mark and resumes at the byte that broke it, and Length counts what Decode
 * returns. Encode does the reverse, so valid text survives the round trip unchanged, while broken
 * bytes come back as the encoded mark.
 */
#include "platform/ui/Utf8.h"

namespace engine::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    // A code point takes at least one byte, so this reservation is never exceeded.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        // Smallest value that needs this sequence length; it exposes overlong forms. C0 80 decodes
        // to 0, below 0x80, and is rejected.
        char32_t min = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07, min = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j <= static_cast<std::size_t>(extra); ++j) {
            if (i + j >= text.size() || !Continuation(static_cast<unsigned char>(text[i + j]))) {
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        }
        // After a complete sequence j is extra + 1, so a smaller j means it broke early.
        // Surrogates are refused too.
        if (j <= static_cast<std::size_t>(extra) || cp < min || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            i += j;  // skip the broken sequence up to where it broke
            continue;
        }
        out.push_back(cp);
        i += j;
    }
    return out;
}

// The lead byte carries the length and top bits: 0xE9 becomes C3 A9.
std::string Encode(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string Encode(const std::vector<char32_t>& codePoints) {
    std::string s;
    for (char32_t cp : codePoints) {
        s += Encode(cp);
    }
    return s;
}

std::size_t Length(std::string_view text) {
    return Decode(text).size();
}

}  // namespace engine::utf8

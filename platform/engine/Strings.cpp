/*
 * Walks UTF-8 text one character at a time and builds trimming, case mapping, splitting, matching
 * and number parsing on that walk. DecodeUtf8 does the reading and ForEachChar drives it across a
 * whole text, handing each character and its byte offset to a lambda; StartsWithIgnoreCase and
 * FirstNonSpace step by hand because they stop early. Offsets and lengths are in bytes throughout,
 * so results are cut from the source with substr and malformed bytes pass through unchanged.
 * Number parsing and the hash work on raw bytes instead. The functions share no mutable state.
 */
#include "platform/engine/Strings.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace engine::Strings {

namespace {

// Only bytes from 0x80 up are ever bad, so escapes span 0xDC80 to 0xDCFF. Those are surrogate
// values, which DecodeUtf8 rejects in its input, so an escape cannot collide with a real
// character.
constexpr char32_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Takes one byte even when a longer sequence was announced, so decoding resumes at the very next
// byte and a valid character after a broken lead is still found.
DecodedChar BadByte(unsigned char byte) {
    return {kEscapeBase + byte, 1, false};
}

// Copies one decoded character, keeping a bad byte as it was.
void AppendChar(std::string& out, std::string_view text, std::size_t offset,
                const DecodedChar& decoded, char32_t mapped) {
    // A bad byte has to be copied from the source: its escape value is a surrogate, which
    // AppendUtf8 would turn into U+FFFD.
    if (decoded.valid) {
        AppendUtf8(out, mapped);
    } else {
        out.append(text.substr(offset, decoded.length));
    }
}

template <class Visit>
void ForEachChar(std::string_view text, Visit&& visit) {
    // Ends because DecodeUtf8 takes at least one byte while offset is inside the text. The visitor
    // cannot stop the walk; callers that have their answer just ignore the rest.
    for (std::size_t offset = 0; offset < text.size();) {
        const DecodedChar decoded = DecodeUtf8(text, offset);
        visit(offset, decoded);
        offset += decoded.length;
    }
}

// Bad bytes compare by their escape values, so a stray byte in set matches the same stray byte in
// a text but never part of a valid character.
bool ContainsChar(std::string_view set, char32_t codePoint) {
    bool found = false;
    ForEachChar(set, [&](std::size_t, const DecodedChar& decoded) {
        found = found || decoded.codePoint == codePoint;
    });
    return found;
}

// Pairs laid out as upper, lower, upper, lower... starting at an upper-case letter.
bool InPairRange(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}
// Parity is counted from the start of the range because some ranges begin at an odd code point:
// 0x01CE - 0x01CD is 1, so 0x01CE is lower case and maps to 0x01CD.
char32_t UpperOfPair(char32_t c, char32_t first) {
    return ((c - first) % 2 == 1) ? c - 1 : c;
}

// Both ends are inclusive. A range must not run across a letter that breaks the alternation, since
// every later letter would then map to the wrong neighbour; that is why the table has gaps, such
// as the one around 0x0130 and 0x0131.
struct PairRange {
    char32_t first;
    char32_t last;
};

// Ranges of alternating upper/lower letters; each starts at an upper-case letter.
constexpr PairRange kPairRanges[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177}, {0x0179, 0x017E},
    {0x01A0, 0x01A1}, {0x01AF, 0x01B0}, {0x01CD, 0x01DC}, {0x01DE, 0x01EF}, {0x01F8, 0x021F},
    {0x0222, 0x0233}, {0x03D8, 0x03EF}, {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04C1, 0x04CE},
    {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

// Tries blocks with a fixed distance first, then single exceptions, then the alternating pairs.
// Anything unmatched, including upper-case letters and bad-byte escapes, comes back unchanged.
char32_t UpperOutsideAscii(char32_t c) {
    if (c == 0x00B5) {
        return 0x039C;  // micro sign -> Greek capital mu, as its own upper case
    }
    // 0x00F7 is the division sign, not a letter. 0x03C2 is left to the switch because subtracting
    // 0x20 would give 0x03A2, which is not a letter.
    if ((c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) ||
        (c >= 0x03B1 && c <= 0x03CB && c != 0x03C2) || (c >= 0x0430 && c <= 0x044F) ||
        (c >= 0xFF41 && c <= 0xFF5A)) {
        return c - 0x20;
    }
    switch (c) {
        case 0x00FF:
            return 0x0178;
        case 0x03AC:
            return 0x0386;
        case 0x03C2:
            return 0x03A3;  // final sigma
        case 0x03CC:
            return 0x038C;
        case 0x03CD:
        case 0x03CE:
            // 0x03CD becomes 0x038E and 0x03CE becomes 0x038F.
            return c - 0x3F;
        case 0x04CF:
            return 0x04C0;
        default:
            break;
    }
    if (c >= 0x03AD && c <= 0x03AF) {
        return c - 0x25;
    }
    if (c >= 0x0450 && c <= 0x045F) {
        return c - 0x50;
    }
    for (const PairRange& range : kPairRanges) {
        if (InPairRange(c, range.first, range.last)) {
            return UpperOfPair(c, range.first);
        }
    }
    return c;
}

std::string_view TrimAsciiSpace(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Drops a leading '+', which std::from_chars does not take; "+-1" stays invalid.
bool StripPlus(std::string_view& text) {
    if (text.empty() || text.front() != '+') {
        return true;
    }
    text.remove_prefix(1);
    // Without this check "+-1" would reach from_chars as "-1" and parse. A lone "+" passes here as
    // empty text and is refused by the caller.
    return text.empty() || text.front() != '-';
}

template <class Number>
bool ParseNumber(std::string_view text, Number& result) {
    // Cleared before any check so that each failing return leaves 0 behind.
    result = 0;
    std::string_view digits = TrimAsciiSpace(text);
    if (!StripPlus(digits) || digits.empty()) {
        return false;
    }
    Number value{};
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // from_chars stops quietly at the first character it cannot use, so the whole text must be
    // consumed: "12a" stops at 'a' and fails. Out-of-range values arrive as an error code.
    if (error != std::errc{} || stop != end) {
        return false;
    }
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars accepts "inf" and "nan" as floating-point input, so they are refused here.
        if (!std::isfinite(value)) {
            return false;
        }
    }
    result = value;
    return true;
}

std::size_t FirstNonSpace(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        const DecodedChar decoded = DecodeUtf8(text, offset);
        if (!decoded.valid || !IsWhiteSpace(decoded.codePoint)) {
            break;
        }
        offset += decoded.length;
    }
    return offset;
}

// One past the last character that is not white space.
std::size_t EndOfNonSpace(std::string_view text) {
    // Stays 0 when the text is empty or all white space, which Trim and IsNullOrWhiteSpace rely
    // on.
    std::size_t end = 0;
    ForEachChar(text, [&](std::size_t offset, const DecodedChar& decoded) {
        if (!decoded.valid || !IsWhiteSpace(decoded.codePoint)) {
            end = offset + decoded.length;
        }
    });
    return end;
}

}  // namespace

DecodedChar DecodeUtf8(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) {
        // Length 0 marks the end of the text; StartsWithIgnoreCase uses it to tell running out
        // from a real U+0000.
        return {};
    }
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only values past
    // U+10FFFF, so they fall through to BadByte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return BadByte(lead);
    }
    if (offset + length > text.size()) {
        return BadByte(lead);
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(next)) {
            return BadByte(lead);
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // Catches what the lead byte alone cannot show: E0 80 80 is overlong, ED A0 80 is a surrogate
    // and F4 90 80 80 is 0x110000.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return BadByte(lead);
    }
    return {value, length, true};
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = kReplacement;
    }
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view text) {
    bool valid = true;
    ForEachChar(text,
                [&](std::size_t, const DecodedChar& decoded) { valid = valid && decoded.valid; });
    return valid;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    ForEachChar(text, [&](std::size_t, const DecodedChar&) { ++count; });
    return count;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

std::string Trim(std::string_view text) {
    const std::size_t end = EndOfNonSpace(text);
    // For all-white text FirstNonSpace would return the full size, and end - begin would wrap
    // below zero. For "  a b " end is 5 and begin is 2, leaving "a b".
    const std::size_t begin = end == 0 ? 0 : FirstNonSpace(text);
    return std::string(text.substr(begin, end - begin));
}

std::string TrimStart(std::string_view text) {
    return std::string(text.substr(FirstNonSpace(text)));
}

std::string TrimEnd(std::string_view text) {
    return std::string(text.substr(0, EndOfNonSpace(text)));
}

bool IsNullOrEmpty(const char* text) {
    return text == nullptr || *text == '\0';
}

bool IsNullOrEmpty(std::string_view text) {
    return text.empty();
}

bool IsNullOrWhiteSpace(const char* text) {
    // The null test must come first, as a string_view cannot be built from a null pointer.
    return text == nullptr || IsNullOrWhiteSpace(std::string_view(text));
}

bool IsNullOrWhiteSpace(std::string_view text) {
    return EndOfNonSpace(text) == 0;
}

char32_t ToUpperInvariant(char32_t codePoint) {
    if (codePoint < 0x80) {
        return (codePoint >= 'a' && codePoint <= 'z') ? codePoint - 0x20 : codePoint;
    }
    return UpperOutsideAscii(codePoint);
}

std::string ToUpperInvariant(std::string_view text) {
    std::string upper;
    // Enough for the whole result, since each mapping keeps the letter's UTF-8 length.
    upper.reserve(text.size());
    ForEachChar(text, [&](std::size_t offset, const DecodedChar& decoded) {
        AppendChar(upper, text, offset, decoded, ToUpperInvariant(decoded.codePoint));
    });
    return upper;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    std::size_t at = 0;
    for (std::size_t offset = 0; offset < prefix.size();) {
        const DecodedChar wanted = DecodeUtf8(prefix, offset);
        const DecodedChar found = DecodeUtf8(text, at);
        // The two offsets advance separately, each by its own character's length. An empty prefix
        // never enters the loop and matches.
        if (found.length == 0 ||
            ToUpperInvariant(found.codePoint) != ToUpperInvariant(wanted.codePoint)) {
            return false;
        }
        offset += wanted.length;
        at += found.length;
    }
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // A prefix match in both directions leaves neither text with characters over, so "abc" and
    // "ab" differ.
    return StartsWithIgnoreCase(a, b) && StartsWithIgnoreCase(b, a);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    // Needed for an empty text, where the walk below visits nothing and would report false.
    if (part.empty()) {
        return true;
    }
    bool found = false;
    ForEachChar(text, [&](std::size_t offset, const DecodedChar&) {
        found = found || StartsWithIgnoreCase(text.substr(offset), part);
    });
    return found;
}

std::vector<std::string> Split(std::string_view text, std::string_view separators,
                               SplitOptions options) {
    std::vector<std::string> parts;
    std::size_t partStart = 0;
    const auto finishPart = [&](std::size_t end) {
        // "a,,b" split at ',' gives "a", "" and "b", or just "a" and "b" with RemoveEmptyEntries.
        // An empty text gives one empty part, or none with that option.
        if (end > partStart || options != SplitOptions::RemoveEmptyEntries) {
            parts.emplace_back(text.substr(partStart, end - partStart));
        }
    };
    ForEachChar(text, [&](std::size_t offset, const DecodedChar& decoded) {
        const bool isSeparator = separators.empty() ? IsWhiteSpace(decoded.codePoint)
                                                    : ContainsChar(separators, decoded.codePoint);
        if (isSeparator) {
            finishPart(offset);
            partStart = offset + decoded.length;
        }
    });
    // The last part has no separator after it, so it is closed here.
    finishPart(text.size());
    return parts;
}

std::string RemoveChars(std::string_view text, std::string_view chars) {
    std::string kept;
    kept.reserve(text.size());
    ForEachChar(text, [&](std::size_t offset, const DecodedChar& decoded) {
        if (!ContainsChar(chars, decoded.codePoint)) {
            kept.append(text.substr(offset, decoded.length));
        }
    });
    return kept;
}

bool TryParseInt(std::string_view text, int& result) {
    return ParseNumber(text, result);
}

bool TryParseInt64(std::string_view text, std::int64_t& result) {
    return ParseNumber(text, result);
}

bool TryParseFloat(std::string_view text, float& result) {
    return ParseNumber(text, result);
}

bool TryParseDouble(std::string_view text, double& result) {
    return ParseNumber(text, result);
}

std::uint32_t StableHash32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would change the hash between platforms. The multiplication wraps modulo 2^32 by design
        // of unsigned arithmetic.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace engine::Strings

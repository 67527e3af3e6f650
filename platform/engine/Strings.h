#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text helpers on UTF-8 strings with the invariant, culture-free rules the game's texts and
// keys need. Malformed UTF-8 never throws: each bad byte counts as one character of its own
// that is never whitespace, never changes case and only equals the same byte.
namespace engine::Strings {

// One character read from UTF-8 text.
struct DecodedChar {
    // For a bad byte: 0xDC00 + the byte, a value that no valid character decodes to.
    char32_t codePoint = 0;
    std::size_t length = 0;  // bytes taken, at least 1 unless at the end of the text
    bool valid = false;      // false for a bad byte (and at the end of the text)
};

// Reads the character starting at byte offset (strict: no overlong forms, no surrogates,
// nothing above U+10FFFF).
DecodedChar DecodeUtf8(std::string_view text, std::size_t offset);
// Appends a code point; a surrogate or a value above U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
bool IsValidUtf8(std::string_view text);
std::size_t CodePointCount(std::string_view text);

// Unicode white space: the ASCII controls U+0009 to U+000D and space, U+0085, U+00A0, U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, and the byte-order mark U+FEFF.
bool IsWhiteSpace(char32_t codePoint);
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
bool IsNullOrEmpty(const char* text);
bool IsNullOrEmpty(std::string_view text);
bool IsNullOrWhiteSpace(const char* text);
bool IsNullOrWhiteSpace(std::string_view text);

// Simple one-to-one upper-case mapping of ASCII, Latin-1, Latin Extended-A, the common
// Latin Extended-B letters (Vietnamese, pinyin), Latin Extended Additional, Greek, Cyrillic
// and full-width Latin. Nothing outside ASCII maps onto ASCII (dotless ı and long ſ stay as
// they are), so a case-blind match of an ASCII key cannot be forged with look-alikes.
char32_t ToUpperInvariant(char32_t codePoint);
std::string ToUpperInvariant(std::string_view text);

// Ordinal comparisons, character by character on the upper-case mapping.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

enum class SplitOptions { None, RemoveEmptyEntries };
// Splits at every character that occurs in separators (at white space when separators is
// empty). With RemoveEmptyEntries, empty parts are left out.
std::vector<std::string> Split(std::string_view text, std::string_view separators,
                               SplitOptions options = SplitOptions::None);
// The text without any character that occurs in chars.
std::string RemoveChars(std::string_view text, std::string_view chars);

// Strict decimal integers: optional ASCII white space around an optional sign and ASCII
// digits, nothing else ("20.5", "", "12a", "1 000" and out-of-range values fail). On failure
// result is set to 0.
bool TryParseInt(std::string_view text, int& result);
bool TryParseInt64(std::string_view text, std::int64_t& result);
// Locale-independent decimal numbers ("-12.5", "1e3", ".5"), with optional ASCII white space
// around and an optional sign. Only finite values in the type's range parse: "inf", "nan",
// hexadecimal, group separators and overflow fail. On failure result is set to 0.
bool TryParseFloat(std::string_view text, float& result);
bool TryParseDouble(std::string_view text, double& result);

// 32-bit FNV-1a of the UTF-8 bytes: the same on every run, build and platform.
std::uint32_t StableHash32(std::string_view text);

}  // namespace engine::Strings

/*
 * Tests the UTF-8 text helpers: decoding and encoding, trimming, case-blind comparison, splitting,
 * number parsing and hashing. Most tests walk a table of inputs and expected results, with
 * SCOPED_TRACE naming the failing row. Malformed bytes recur throughout, because the helpers must
 * carry them through unchanged instead of failing or merging them. The parsers report success by
 * their return value and write the number through a reference, which they also set on failure.
 */
#include "platform/engine/Strings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::string_literals;

TEST(StringsTest, DecodingRejectsEveryMalformedFormAsSingleBadBytes) {
    struct Case {
        std::string text;
        std::size_t codePoints;
    };
    // Decoding resumes one byte after a bad one, so a malformed sequence counts once per byte: the
    // two bytes of the truncated form give 2, not 1. The last text is split into two literals
    // because a hex escape takes in all the hex digits that follow, and the b would become part of
    // it.
    const std::vector<Case> cases{
        {"\xC0\xAF", 2},          // overlong '/'
        {"\xE0\x80\xAF", 3},      // overlong three-byte form
        {"\xED\xA0\x80", 3},      // encoded surrogate
        {"\xF4\x90\x80\x80", 4},  // above U+10FFFF
        {"\xE4\xB8", 2},          // truncated
        {"\x80", 1},              // stray continuation
        {"a\xFF"
         "b",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Strings::IsValidUtf8(c.text));
        EXPECT_EQ(Strings::CodePointCount(c.text), c.codePoints);
        const Strings::DecodedChar first = Strings::DecodeUtf8(c.text, 0);
        EXPECT_EQ(first.length, 1u);
    }
    EXPECT_TRUE(Strings::IsValidUtf8("金币 Ärger 😀"));
    EXPECT_EQ(Strings::CodePointCount("金币 Ärger 😀"), 10u);
}

TEST(StringsTest, EncodingRoundTripsAtEveryLengthBoundary) {
    // The values sit in pairs around the points where the encoding grows: one byte up to U+007F,
    // two up to U+07FF, three up to U+FFFF and four up to U+10FFFF. U+0000 must come back as a
    // real character, not as an end marker.
    for (const char32_t codePoint : {U'\u0000', U'\u007F', U'\u0080', U'\u07FF', U'\u0800',
                                     U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
        std::string encoded;
        Strings::AppendUtf8(encoded, codePoint);
        const Strings::DecodedChar decoded = Strings::DecodeUtf8(encoded, 0);
        EXPECT_TRUE(decoded.valid);
        EXPECT_EQ(decoded.codePoint, codePoint);
        EXPECT_EQ(decoded.length, encoded.size());
    }
    std::string replaced;
    // A surrogate and a value past U+10FFFF cannot be encoded; each appends one U+FFFD, so the
    // output stays valid UTF-8.
    Strings::AppendUtf8(replaced, 0xD800);
    Strings::AppendUtf8(replaced, 0x110000);
    EXPECT_EQ(replaced, "\uFFFD\uFFFD");
}

TEST(StringsTest, TrimRemovesUnicodeWhiteSpaceOnlyAtTheEnds) {
    struct Case {
        std::string text, trimmed, start, end;
    };
    // U+FEFF counts as white space here although U+200B does not. A malformed byte stops the
    // trimming and is kept, as the last row shows.
    const std::vector<Case> cases{
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t\r\n x \v\f", "x", "x \v\f", "\t\r\n x"},
        {"\u00A0金币\u3000", "金币", "金币\u3000", "\u00A0金币"},
        {"\uFEFFkey\u2009", "key", "key\u2009", "\uFEFFkey"},
        {"\u2000\u200A\u2028\u205F", "", "", ""},
        {"", "", "", ""},
        {"\u200Bzero-width\u200B", "\u200Bzero-width\u200B", "\u200Bzero-width\u200B",
         "\u200Bzero-width\u200B"},  // U+200B is not white space
        {" \xFF ", "\xFF", "\xFF ", " \xFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Strings::Trim(c.text), c.trimmed);
        EXPECT_EQ(Strings::TrimStart(c.text), c.start);
        EXPECT_EQ(Strings::TrimEnd(c.text), c.end);
        EXPECT_EQ(Strings::IsNullOrWhiteSpace(c.text), c.trimmed.empty());
    }
    // The cast gives the null pointer a const char* type; null is treated like empty text and must
    // not be read.
    EXPECT_TRUE(Strings::IsNullOrWhiteSpace(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(Strings::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(Strings::IsNullOrEmpty(""));
    EXPECT_FALSE(Strings::IsNullOrEmpty(" "));
}

TEST(StringsTest, CaseBlindComparisonsFoldTheSupportedScripts) {
    struct Case {
        std::string a, b;
        bool equal;
    };
    // Malformed bytes compare by their own value. If both were first decoded to U+FFFD, the last
    // pair would wrongly come out equal.
    const std::vector<Case> cases{
        {"Hello", "hELLO", true},
        {"Ärger ÿ", "äRGER Ÿ", true},
        {"ΣΊΣΥΦΟΣ", "σίσυφος", true},  // final sigma folds with sigma
        {"Привет, ЁЖ", "пРИВЕТ, ёж", true},
        {"Tiếng Việt ƠƯĐ", "TIẾNG VIỆT ơưđ", true},
        {"Nǚ", "NǙ", true},
        {"ＡＢＣ", "ａｂｃ", true},
        {"ı", "I", false},  // dotless i never folds onto ASCII
        {"ſ", "S", false},
        {"straße", "STRASSE", false},  // no one-to-many folding
        {"abc", "abcd", false},
        {"", "", true},
        {"a\xFF", "A\xFF", true},
        {"a\xFF", "a\xFE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(Strings::EqualsIgnoreCase(c.a, c.b), c.equal);
        // Swapping the arguments catches folding that is applied to one side only.
        EXPECT_EQ(Strings::EqualsIgnoreCase(c.b, c.a), c.equal);
    }
}

TEST(StringsTest, UpperCaseMappingKeepsUnmappedTextAsItIs) {
    EXPECT_EQ(Strings::ToUpperInvariant("in ID my"), "IN ID MY");
    EXPECT_EQ(Strings::ToUpperInvariant("µ ÿ ά ώ ѐ ӏ"), "Μ Ÿ Ά Ώ Ѐ Ӏ");
    // Sharp s keeps its form because its capital would be two letters, in line with straße and
    // STRASSE comparing unequal above.
    EXPECT_EQ(Strings::ToUpperInvariant("金币 ß ı 😀 \xFF"), "金币 ß ı 😀 \xFF");
}

TEST(StringsTest, PrefixAndContainmentIgnoreCase) {
    EXPECT_TRUE(Strings::StartsWithIgnoreCase("Level_12", "level_"));
    EXPECT_TRUE(Strings::StartsWithIgnoreCase("Über", "üB"));
    // An empty prefix or search text matches any text, while a prefix longer than the text does
    // not match.
    EXPECT_TRUE(Strings::StartsWithIgnoreCase("abc", ""));
    EXPECT_FALSE(Strings::StartsWithIgnoreCase("ab", "abc"));
    EXPECT_TRUE(Strings::ContainsIgnoreCase("The Philippines", "PHILIPP"));
    EXPECT_TRUE(Strings::ContainsIgnoreCase("Российская Федерация", "федерация"));
    EXPECT_TRUE(Strings::ContainsIgnoreCase("x", ""));
    EXPECT_FALSE(Strings::ContainsIgnoreCase("Viet Nam", "vietnam"));
}

TEST(StringsTest, SplitAtAnyOfTheSeparatorCharacters) {
    struct Case {
        std::string text, separators;
        Strings::SplitOptions options;
        std::vector<std::string> parts;
    };
    using enum Strings::SplitOptions;
    // The separators form a set of characters, not one delimiter string: ",a;b," cut at ",;" gives
    // an empty part, a, b and another empty part. An empty set means splitting at white space,
    // including U+3000. Empty text yields one empty part, or none when empty entries are removed.
    const std::vector<Case> cases{
        {"a,b,,c", ",", None, {"a", "b", "", "c"}},
        {"a,b,,c", ",", RemoveEmptyEntries, {"a", "b", "c"}},
        {",a;b,", ",;", None, {"", "a", "b", ""}},
        {"金，币，，", "，", RemoveEmptyEntries, {"金", "币"}},
        {"one two\u3000three", "", None, {"one", "two", "three"}},
        {"", ",", None, {""}},
        {"", ",", RemoveEmptyEntries, {}},
        {"no separator", "|", None, {"no separator"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Strings::Split(c.text, c.separators, c.options), c.parts);
    }
}

TEST(StringsTest, RemoveCharsDropsEveryListedCharacter) {
    EXPECT_EQ(Strings::RemoveChars("1,234,567", ","), "1234567");
    // The set includes a space, so the gap between the two groups goes too. Unlike in Split, an
    // empty set has no special meaning and changes nothing.
    EXPECT_EQ(Strings::RemoveChars("(金) [币]", "()[] "), "金币");
    EXPECT_EQ(Strings::RemoveChars("abc", ""), "abc");
}

TEST(StringsTest, IntegerParsingIsStrict) {
    struct Case {
        std::string text;
        bool ok;
        int value;
    };
    // Space and tab around the number are accepted, but U+00A0 is not, so the tolerated white
    // space is narrower than what Trim removes. Leading zeros stay decimal, and the limits of int
    // are tested on both sides.
    const std::vector<Case> cases{
        {"42", true, 42},
        {" -7\t", true, -7},
        {"+5", true, 5},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, std::numeric_limits<int>::max()},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"20.5", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"12a", false, 0},
        {"1 000", false, 0},
        {"+-1", false, 0},
        {"+", false, 0},
        {"0x10", false, 0},
        {"\u2212"
         "5",
         false, 0},  // minus sign U+2212
        {"\u00A0"
         "5",
         false, 0},
        {"٣", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 99 shows that a failed parse writes 0 instead of leaving the old value in
        // place.
        int value = 99;
        EXPECT_EQ(Strings::TryParseInt(c.text, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
    std::int64_t wide = 0;
    EXPECT_TRUE(Strings::TryParseInt64("1700000000000", wide));
    EXPECT_EQ(wide, 1700000000000);
    // One more than the largest 64-bit signed value, so it must fail instead of wrapping round.
    EXPECT_FALSE(Strings::TryParseInt64("9223372036854775808", wide));
}

TEST(StringsTest, FloatParsingTakesFiniteDecimalTextOnly) {
    struct Case {
        std::string text;
        bool ok;
        double value;
    };
    const std::vector<Case> cases{
        {"25", true, 25},        {"12.5", true, 12.5}, {" -0.5 ", true, -0.5},
        {"+3.25", true, 3.25},   {"1e3", true, 1000},  {".5", true, 0.5},
        {"5.", true, 5},         {"1E-2", true, 0.01}, {"", false, 0},
        {"1,5", false, 0},       {"1.5.2", false, 0},  {"inf", false, 0},
        {"-Infinity", false, 0}, {"nan", false, 0},    {"0x1p3", false, 0},
        {"1e", false, 0},        {"abc", false, 0},    {"+-1", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double wide = 99;
        EXPECT_EQ(Strings::TryParseDouble(c.text, wide), c.ok);
        EXPECT_EQ(wide, c.value);
        float narrow = 99;
        EXPECT_EQ(Strings::TryParseFloat(c.text, narrow), c.ok);
        // The expected value is rounded to float first, since 0.01 as a double differs from 0.01
        // as a float and the comparison is exact.
        EXPECT_EQ(narrow, static_cast<float>(c.value));
    }
    float narrow = 0;
    EXPECT_FALSE(Strings::TryParseFloat("1e39", narrow));  // beyond float, fine for double
    double wide = 0;
    EXPECT_TRUE(Strings::TryParseDouble("1e39", wide));
    EXPECT_FALSE(Strings::TryParseDouble("1e400", wide));
}

TEST(StringsTest, StableHashIsFnv1a) {
    // Empty text returns the starting value untouched. The fixed results pin the order of steps:
    // each byte is XORed in before the multiplication, and reversing that would change the hash of
    // "a".
    EXPECT_EQ(Strings::StableHash32(""), 0x811C9DC5u);
    EXPECT_EQ(Strings::StableHash32("a"), 0xE40C292Cu);
    EXPECT_EQ(Strings::StableHash32("foobar"), 0xBF9CF968u);
    EXPECT_NE(Strings::StableHash32("/api/a"), Strings::StableHash32("/api/b"));
}

}  // namespace
}  // namespace engine

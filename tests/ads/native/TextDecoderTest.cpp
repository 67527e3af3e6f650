/*
 * Checks the two steps that turn a response body into UTF-8 text: a charset name is taken from the
 * Content-Type value, then the bytes are decoded by that name unless a byte order mark overrules
 * it. Most tests run a table of cases whose expected texts are spelled as UTF-8 bytes. The last
 * one feeds the decoder a byte at a time and calls Finish before it compares the text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/native/ResponseCharset.h"
#include "ads/native/TextDecoder.h"

namespace {

using RavoAds::ResponseCharset;
using RavoAds::TextDecoder;

TEST(ResponseCharsetTest, NamesTheCharsetFromContentTypeOnly) {
    struct Case {
        std::optional<std::string> contentType;
        std::string charset;
    };
    // A name comes back as the header spells it, up to the semicolon: "CharSet=GB2312; q=1" gives
    // "GB2312". In the last case the character after x is a full-width semicolon, U+FF1B, and the
    // charset behind it is still found.
    const Case cases[] = {
        {std::nullopt, "ISO-8859-1"},
        {"text/plain", "ISO-8859-1"},
        {"text/html; charset=utf-8", "utf-8"},
        {"text/html; CharSet=GB2312; q=1", "GB2312"},
        {"application/json; charset=utf-16", "utf-16"},
        // A JSON body without a charset is UTF-8, as JSON is.
        {"application/json", "UTF-8"},
        {"Application/JSON ; v=2", "UTF-8"},
        {"application/vnd.ravo+json", "UTF-8"},
        // "charset=" with nothing after it: the parameters decide.
        {"text/plain; charset=; charset=latin1", "latin1"},
        {"text/plain; charset=", "UTF-8"},
        {"text/plain; charset=;x\xEF\xBC\x9B"
         "charset=utf-16",
         "utf-16"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResponseCharset::FromContentType(c.contentType), c.charset)
            << c.contentType.value_or("(none)");
    }
}

TEST(TextDecoderTest, DecodesTheCommonCharsets) {
    struct Case {
        std::string charset;
        std::string bytes;
        std::string text;
    };
    // Texts with zero bytes carry an explicit length, since a plain literal would end at the first
    // zero and "h\0i\0" would shrink to "h". In the cut-off case the two leftover bytes give one
    // U+FFFD, not two.
    const Case cases[] = {
        {"utf-8", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"ISO-8859-1", "caf\xE9", "caf\xC3\xA9"},
        {"latin1", "\xE9", "\xC3\xA9"},
        {"utf-16", std::string("h\0i\0", 4), "hi"},  // the platform's utf-16 is little-endian
        {"UTF-16BE", std::string("\0h\0i", 4), "hi"},
        {"unicodeFFFE", std::string("\0h", 2), "h"},
        {"utf-32", std::string("A\0\0\0", 4), "A"},
        {"gb2312", "\xD6\xD0", "\xE4\xB8\xAD"},
        // Bytes that are not valid become U+FFFD, and decoding goes on.
        {"utf-8",
         "a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"utf-8", "a\xE4\xB8", "a\xEF\xBF\xBD"},  // cut off at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextDecoder::Decode(c.charset, c.bytes), c.text) << c.charset;
    }
}

TEST(TextDecoderTest, AByteOrderMarkOverridesTheCharset) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The UTF-32 little-endian mark FF FE 00 00 begins with the UTF-16 one, FF FE, so the longer
    // mark has to win. Read as UTF-16, that case would give "A" between two null characters.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9",
         "caf\xC3\xA9"},
        {std::string("\xFF\xFEh\0i\0", 6), "hi"},
        {std::string("\xFE\xFF\0h\0i", 6), "hi"},
        {std::string("\xFF\xFE\0\0"
                     "A\0\0\0",
                     8),
         "A"},
        {std::string("\0\0\xFE\xFF\0\0\0A", 8), "A"},
        {"\xFF", "\xC3\xBF"},  // too short for a mark: the header's charset
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextDecoder::Decode("ISO-8859-1", c.bytes), c.text);
    }
    // With Bom::Ignore the mark is plain data: EF BB BF becomes three ISO-8859-1 characters of two
    // UTF-8 bytes each.
    EXPECT_EQ(TextDecoder::Decode("ISO-8859-1",
                                  "\xEF\xBB\xBF"
                                  "a",
                                  TextDecoder::Bom::Ignore),
              "\xC3\xAF\xC2\xBB\xC2\xBF"
              "a");
}

TEST(TextDecoderTest, UnknownNamesAreAReadFailure) {
    for (const char* name : {"gzip", "br", "no-such-set", "", "utf-8//IGNORE", "\"utf-8\""}) {
        EXPECT_THROW(TextDecoder decoder(name), TextDecoder::UnknownCharset) << name;
        EXPECT_FALSE(TextDecoder::IsKnown(name)) << name;
    }
    // Case and surrounding spaces do not matter, while the quotes in the list above make a name
    // unknown.
    EXPECT_TRUE(TextDecoder::IsKnown(" UTF-8 "));
}

TEST(TextDecoderTest, ACharacterSplitBetweenChunksStaysWhole) {
    // "a😀中" in UTF-16LE: fed one byte at a time the result equals the one-piece decode.
    const std::string bytes("a\0\x3D\xD8\x00\xDE\x2D\x4E", 8);
    TextDecoder utf16("utf-16", TextDecoder::Bom::Ignore);
    for (char b : bytes) {
        // The view points at the loop variable, so the decoder must take the byte over before Feed
        // returns. The emoji is the pair D83D DE00 and needs four calls to complete.
        utf16.Feed(std::string_view(&b, 1));
    }
    utf16.Finish();
    EXPECT_EQ(utf16.text(), "a\xF0\x9F\x98\x80\xE4\xB8\xAD");
    TextDecoder utf8("utf-8");
    // Here the mark itself is split over three calls and must still be recognised and left out of
    // the text.
    for (char b : std::string("\xEF\xBB\xBF\xE4\xB8\xAD")) {
        utf8.Feed(std::string_view(&b, 1));
    }
    utf8.Finish();
    EXPECT_EQ(utf8.text(), "\xE4\xB8\xAD");
}

}  // namespace

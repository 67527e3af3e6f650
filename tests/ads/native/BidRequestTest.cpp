/*
 * Holds the bid request to a stored file byte for byte, and checks the JSON text rules on their
 * own. Fixed facts go into BuildJson, so its output can be repeated, while NewGuid is tested apart
 * because its ids differ on each call. The JsonWriter tests cover string escapes and number forms,
 * which helps to tell a formatting change from a change in the request's content.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "ads/native/BidRequestBuilder.h"
#include "ads/native/JsonWriter.h"

namespace {

using RavoAds::BidRequestBuilder;
using RavoAds::BidRequestFacts;

// Binary mode keeps line ends untranslated, which a byte comparison needs. A file that cannot be
// opened gives an empty string, so the caller checks for that first.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The ids are constants here, or no stored file could match. Changing a value means changing the
// golden file too.
BidRequestFacts SampleFacts() {
    BidRequestFacts f;
    f.requestId = "0123456789abcdef0123456789abcdef";
    f.impId = "fedcba9876543210fedcba9876543210";
    f.tagId = "tag-1";
    f.appId = "app-9";
    f.bundle = "com.quarlend.sandtruck";
    f.appVersion = "1.0.0";
    f.assetName = "Ravo Ads Propertys";
    f.advertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    f.model = "Pixel 7";
    // Holds quotes, a two-byte and a four-byte character, a tab and a backslash, so the golden
    // file covers escaping as well.
    f.userAgent = "Mozilla/5.0 (Linux; Android 13) \"\xC3\xA9\" \xF0\x9F\x98\x80\t\\";
    f.systemVersion = "13";
    f.ip = "203.0.113.7";
    f.regionCode = "IN";
    f.screenWidth = 1080;
    f.screenHeight = 2400;
    f.operatingSystem = "Android OS 13 / API-33";
    f.language = "en-US";
    return f;
}

TEST(BidRequestTest, MatchesTheGoldenBytes) {
    const std::string golden = ReadFile(std::string(GAME_TEST_DATA_DIR) + "/ravo/bid_request.json");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(BidRequestBuilder::BuildJson(SampleFacts()), golden);
}

TEST(BidRequestTest, MissingAndEmptyDeviceFacts) {
    BidRequestFacts f = SampleFacts();
    // An absent user agent is written as null, while the empty texts below stay empty strings. No
    // member is left out.
    f.userAgent.reset();  // the tool class answered no text at all
    f.advertisingId = "";
    f.ip = "";  // the address echo failed
    const std::string json = BidRequestBuilder::BuildJson(f);
    EXPECT_NE(json.find("\"ua\":null,"), std::string::npos);
    EXPECT_NE(json.find("\"ifa\":\"\","), std::string::npos);
    EXPECT_NE(json.find("\"ip\":\"\","), std::string::npos);
}

TEST(BidRequestTest, EveryRequestHasFreshIds) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = BidRequestBuilder::NewGuid();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        // insert reports false for an id already in the set, which is how a repeat shows.
        EXPECT_TRUE(seen.insert(id).second) << "repeated id " << id;
    }
}

TEST(JsonWriterTest, EscapesEverythingOutsidePrintableAscii) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Inputs with a zero byte need an explicit length, or the literal would end there. The
    // four-byte case is U+1F600: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give d83d
    // and lower ten 0x200 give de00.
    const Case cases[] = {
        {"plain / text", R"("plain / text")"},
        {"\"\\\b\f\n\r\t", R"("\"\\\b\f\n\r\t")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
        {"\xE4\xB8\xAD\xE6\x96\x87", R"("\u4e2d\u6587")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {std::string("a\0b", 3), R"("a\u0000b")"},
        {"\xFF\xC3", R"("\ufffd\ufffd")"},  // malformed UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RavoAds::JsonWriter::Escape(c.in), c.out) << c.in;
    }
}

TEST(JsonWriterTest, FloatsInTheirShortestForm) {
    // The float nearest 0.01 is not exactly 0.01, yet the shortest digits that read back to it
    // are. Whole numbers get no decimal point, and the exponent has two digits.
    const std::pair<float, const char*> cases[] = {
        {0.01f, "0.01"}, {0.0f, "0"}, {1.5f, "1.5"}, {-2.0f, "-2"}, {1e-7f, "1e-07"}};
    for (const auto& [value, text] : cases) {
        RavoAds::JsonWriter w;
        w.Float(value);
        EXPECT_EQ(w.text(), text);
    }
}

}  // namespace

/*
 * Checks how the text of an exchange's answer becomes bids and then a native ad, and which texts
 * count as no ad. ReadBids gives the list in which BestBid picks an index, and the adm text of a
 * bid is a JSON document of its own for ReadNative. The tracker readers then work on the document
 * that ReadNative keeps. Unusable input comes back as an empty optional or a null document, not as
 * an exception, so the tests check for a value before they look inside.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "ads/native/BidAnswerReader.h"

namespace {

using RavoAds::BidAnswerReader;

TEST(BidAnswerReaderTest, AnswersWithoutAUsableBidAreNoAd) {
    // The entries fail at successive depths: text that is no JSON, a root that is no object, a
    // missing or wrongly typed seatbid, then a seat without a filled bid list.
    const char* noAds[] = {
        "",
        "not json",
        "{\"seatbid\":[{\"bid\":[{\"price\":1}]}]",  // cut short
        "[1,2]",
        "\"text\"",
        "{}",
        "{\"nbr\":2}",
        "{\"ext\":{},\"seatbid\":[{\"bid\":[{\"price\":1,\"adm\":\"{}\"}]}]}",  // ext wins
        "{\"ext\":\"no fill\"}",
        "{\"seatbid\":null}",
        "{\"seatbid\":{}}",
        "{\"seatbid\":[]}",
        "{\"seatbid\":[{}]}",
        "{\"seatbid\":[{\"bid\":{}}]}",
        "{\"seatbid\":[{\"bid\":[]}]}",
        "{\"seatbid\":[7]}",
    };
    for (const char* body : noAds) {
        EXPECT_FALSE(BidAnswerReader::ReadBids(body).has_value()) << body;
    }
}

// Only the first seat is read, so the bid at 99 is absent and five remain. A bid with a missing or
// unreadable price stays in the list at 0.
TEST(BidAnswerReaderTest, ReadsBidsLeniently) {
    const auto bids = BidAnswerReader::ReadBids(
        R"({"ext":null,"id":"x","seatbid":[{"bid":[
            {"price":1.5,"adm":"A","ext":{"deeplink":"app://open"}},
            {"price":"2.0","adm":"B"},
            {"price":2.0,"adm":7,"ext":{"deeplink":""}},
            {"price":"cheap"},
            {}
        ]},{"bid":[{"price":99}]}]})");
    ASSERT_TRUE(bids);
    ASSERT_EQ(bids->size(), 5u);
    EXPECT_FLOAT_EQ((*bids)[0].price, 1.5f);
    EXPECT_EQ((*bids)[0].adm, "A");
    EXPECT_EQ((*bids)[0].deeplink, "app://open");
    EXPECT_FLOAT_EQ((*bids)[1].price, 2.0f) << "a text holding a number is a price";
    EXPECT_EQ((*bids)[2].adm, "") << "a non-text adm reads as empty";
    EXPECT_FLOAT_EQ((*bids)[3].price, 0.0f);
    EXPECT_FLOAT_EQ((*bids)[4].price, 0.0f);
    // The highest price wins; of two equal ones the first.
    EXPECT_EQ(BidAnswerReader::BestBid(*bids), 1u);
}

TEST(BidAnswerReaderTest, BestBidComparesAsSinglePrecision) {
    std::vector<RavoAds::BidCandidate> bids(2);
    bids[0].price = static_cast<float>(0.1);
    // Neighbouring floats near 0.1 lie about 7.5e-9 apart, so a difference of 1e-10 vanishes in
    // the conversion. The tie then goes to index 0, where a comparison in double would pick 1.
    bids[1].price = static_cast<float>(0.1000000001);  // the same float
    EXPECT_EQ(BidAnswerReader::BestBid(bids), 0u);

    // Prices past the float range compare as the largest float, not as whatever the
    // conversion happens to give.
    const auto wild = BidAnswerReader::ReadBids(
        R"({"seatbid":[{"bid":[{"price":2.0},{"price":1e300},{"price":-1e300}]}]})");
    ASSERT_TRUE(wild);
    // Converting a double outside the float range is undefined in C++, so the limit has to be
    // applied before the conversion.
    EXPECT_EQ((*wild)[1].price, std::numeric_limits<float>::max());
    EXPECT_EQ((*wild)[2].price, -std::numeric_limits<float>::max());
    EXPECT_EQ(BidAnswerReader::BestBid(*wild), 1u);
}

// An asset counts only if required is a number equal to 1, so 1 and 1.0 pass while the text "1"
// and 0 do not. When asset is present, assets is not read.
TEST(BidAnswerReaderTest, NativeAnswerAssetsAndLink) {
    const auto native = BidAnswerReader::ReadNative(R"({"native":{
        "asset":[
            {"required":1,"title":{"text":"First"}},
            {"required":"1","title":{"text":"ignored: required is a text"}},
            {"required":1.0,"img":{"url":"http://img/a.png"}},
            {"required":0,"img":{"url":"http://img/unused.png"}},
            {"required":1,"img":{"w":5}}
        ],
        "assets":[{"required":1,"title":{"text":"from assets"}}],
        "link":{"url":"http://target","clicktrackers":["http://c1",5,"http://c2"]},
        "imptrackers":["http://i1"]}})");
    ASSERT_TRUE(native);
    EXPECT_TRUE(native->fromAssetMember);
    // Of the five entries, the first, third and fifth are kept in order, which gives indexes 0, 1
    // and 2 below.
    ASSERT_EQ(native->requiredAssets.size(), 3u);
    EXPECT_EQ(native->requiredAssets[0].title, "First");
    EXPECT_FALSE(native->requiredAssets[0].imageUrl);
    EXPECT_EQ(native->requiredAssets[1].imageUrl, "http://img/a.png");
    EXPECT_EQ(native->requiredAssets[2].imageUrl, "null") << "a missing url is the text null";
    EXPECT_TRUE(native->hasLink);
    EXPECT_EQ(native->linkUrl, "http://target");
    // The number 5 among the trackers is skipped, and the addresses around it are kept.
    EXPECT_EQ(BidAnswerReader::ClickTrackers(*native->adm),
              (std::vector<std::string>{"http://c1", "http://c2"}));
    EXPECT_EQ(BidAnswerReader::ImpTrackers(*native->adm), (std::vector<std::string>{"http://i1"}));
}

// A chosen asset member of the wrong type does not fall back to assets, even when that one is a
// list.
TEST(BidAnswerReaderTest, NativeAnswersWithoutAnAssetListAreNoAd) {
    const char* noAds[] = {
        "",
        "{\"native\":",
        "{}",
        "{\"native\":{}}",
        "{\"native\":{\"assets\":{}}}",
        "{\"native\":{\"asset\":\"x\",\"assets\":[]}}",  // the chosen member is not a list
        "[]",
    };
    for (const char* adm : noAds) {
        EXPECT_FALSE(BidAnswerReader::ReadNative(adm).has_value()) << adm;
    }
    // An empty list is still a native answer, one with no required assets and no link. That
    // differs from a missing list, which is no ad.
    const auto empty = BidAnswerReader::ReadNative("{\"native\":{\"assets\":[]}}");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->fromAssetMember);
    EXPECT_FALSE(empty->hasLink);
    EXPECT_TRUE(BidAnswerReader::ClickTrackers(*empty->adm).empty());
}

TEST(BidAnswerReaderTest, DeeplyNestedDocumentsAreRefused) {
    // A parser that recurses once per bracket could exhaust the stack at 100000 levels, so the
    // depth has to be limited while parsing.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(BidAnswerReader::Parse(deep), nullptr);
    EXPECT_FALSE(BidAnswerReader::ReadBids("{\"seatbid\":" + deep + "}"));
    // Brackets inside strings do not count.
    EXPECT_NE(BidAnswerReader::Parse("[\"" + std::string(1000, '[') + "\"]"), nullptr);
}

}  // namespace

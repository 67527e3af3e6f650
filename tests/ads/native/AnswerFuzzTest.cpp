// A bounded random-mutation fuzz of everything that reads what an exchange sends: bid answers,
// native answers, Content-Type headers and bodies in any charset. Under the sanitizers nothing
// may crash or hang, and every input must end as an ad or as "no ad".
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ads/native/AdImage.h"
#include "ads/native/BidAnswerReader.h"
#include "ads/native/RavoNativeAdsCore.h"
#include "ads/native/ResponseCharset.h"
#include "ads/native/TextDecoder.h"
#include "platform/engine/Strings.h"
#include "tests/ads/native/NativeAdsTest.h"

namespace {

using RavoAds::BidAnswerReader;
using RavoAds::TextDecoder;

// A fixed seed makes every run draw the same inputs, so a round number in a failure message finds
// the same body again, as long as the standard library's distribution is the same. The tests add
// 0, 1 and 2 to it so that each walks its own sequence.
constexpr std::uint32_t kSeed = 20261228;

// JSON punctuation, member names, awkward numbers such as 1e999, which no double can hold, broken
// escapes, and byte runs that are wrong or special as UTF-8: a lone lead byte, an encoded
// surrogate and byte order marks. Random bytes alone would seldom form these.
const char* const kTokens[] = {
    "{",
    "}",
    "[",
    "]",
    "\"",
    ":",
    ",",
    "null",
    "true",
    "1",
    "1.0",
    "\"1\"",
    "-0",
    "1e999",
    "\\u",
    "\\ud800",
    "\\\"",
    "\"ext\":",
    "\"seatbid\":",
    "\"bid\":",
    "\"adm\":",
    "\"native\":",
    "\"assets\":",
    "\"asset\":",
    "\"required\":",
    "\"img\":",
    "\"url\":",
    "\"price\":",
    "\"title\":",
    "\"text\":",
    "\"link\":",
    "\"imptrackers\":",
    "[[[[[[[[",
    "\xFF",
    "\xC3",
    "\xED\xA0\x80",
    "\xEF\xBB\xBF",
    "\xFF\xFE",
    "\0",
};

// All random choices come from one generator in call order, so one added or removed draw changes
// every later round of that test.
class Mutator {
  public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    // Works on its own copy, so the seed text stays as it was. One to four steps run, each on the
    // result of the one before.
    std::string Mutate(std::string text) {
        const int steps = 1 + Below(4);
        for (int i = 0; i < steps; ++i) {
            Step(text);
        }
        return text;
    }
    // Gives 0 to n - 1. n must be at least 1, since the distribution needs a lower bound no
    // greater than the upper one.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  private:
    void Step(std::string& text) {
        // The position may equal the size, which lets inserts append. It never exceeds the size,
        // where insert and erase would throw.
        const std::size_t at = text.empty() ? 0 : static_cast<std::size_t>(Below(text.size() + 1));
        switch (Below(6)) {
            case 0:  // flip a bit
                if (!text.empty()) {
                    // The remainder brings a position at the very end back to byte 0. Bit 7 can be
                    // flipped too, which turns ASCII into a stray non-ASCII byte.
                    text[at % text.size()] ^= static_cast<char>(1 << Below(8));
                }
                break;
            case 1:  // insert a token
                text.insert(at, kTokens[Below(std::size(kTokens))]);
                break;
            case 2:  // delete a range
                text.erase(at, static_cast<std::size_t>(Below(16)));
                break;
            case 3:  // repeat a range
                if (!text.empty()) {
                    const std::size_t from = at % text.size();
                    // substr makes a copy first, so inserting into the same string is fine, and it
                    // clips at the end. With 10 bytes and at = 10, from is 0 and the start of the
                    // text is appended to its end.
                    text.insert(at, text.substr(from, static_cast<std::size_t>(Below(64))));
                }
                break;
            case 4:  // cut short
                text.resize(at);
                break;
            default:  // a random byte
                text.insert(at, 1, static_cast<char>(Below(256)));
                break;
        }
    }
    std::mt19937 random_;
};

// Four starting points: one bid, three differing bids, an answer with a filled ext, and a
// hand-written one whose adm holds both asset and a non-list assets. The adm is JSON inside a JSON
// string, hence its escaped quotes.
std::vector<std::string> Seeds() {
    nativetest::TestBid plain;
    nativetest::TestBid deep;
    deep.deeplink = "truck://open";
    deep.price = "\"2.5\"";
    nativetest::TestBid bare;
    bare.image.clear();
    return {
        nativetest::BidAnswer({plain}),
        nativetest::BidAnswer({plain, deep, bare}),
        R"({"ext":{"nbr":2}})",
        R"({"seatbid":[{"bid":[{"adm":"{\"native\":{\"asset\":[{\"required\":1.0,\"img\":{\"url\":\"u\"}}],\"assets\":3}}"}]}]})",
    };
}

// Returns false only when a promise of the reader is broken: a list that is empty, a best index
// out of range, or a native answer without its document. Having no ad counts as a good end.
bool EndsAsAdOrNoAd(const std::string& body) {
    const auto bids = BidAnswerReader::ReadBids(body);
    if (!bids) {
        return true;
    }
    if (bids->empty()) {
        return false;  // a list of bids always has one
    }
    const std::size_t best = BidAnswerReader::BestBid(*bids);
    if (best >= bids->size()) {
        return false;
    }
    for (const RavoAds::BidCandidate& bid : *bids) {
        if (const auto native = BidAnswerReader::ReadNative(bid.adm)) {
            if (!native->adm) {
                return false;
            }
            // The results are dropped, as these calls only have to get through whatever document
            // the mutation left.
            BidAnswerReader::ImpTrackers(*native->adm);
            BidAnswerReader::ClickTrackers(*native->adm);
            BidAnswerReader::Text(*native->adm);
        }
    }
    return true;
}

// Each body is read twice, as a whole answer and directly as a native answer. The second reading
// reaches the native reader even when the outer structure is broken.
TEST(AnswerFuzzTest, MutatedAnswersEndAsAnAdOrNoAd) {
    Mutator mutator(kSeed);
    const std::vector<std::string> seeds = Seeds();
    for (int round = 0; round < 20000; ++round) {
        const std::string& seed = seeds[static_cast<std::size_t>(mutator.Below(seeds.size()))];
        std::string body = mutator.Mutate(seed);
        ASSERT_TRUE(EndsAsAdOrNoAd(body)) << "round " << round;
        // The same bytes as the native answer of a bid.
        const auto native = BidAnswerReader::ReadNative(body);
        ASSERT_TRUE(!native || native->adm) << "round " << round;
    }
}

TEST(AnswerFuzzTest, MutatedBodiesAndHeadersDecodeWithoutFailing) {
    Mutator mutator(kSeed + 1);
    const char* charsets[] = {"utf-8",      "utf-16", "UTF-16BE",  "utf-32",
                              "ISO-8859-1", "gb2312", "shift_jis", "ascii"};
    // The tail adds characters of two, three and four bytes, so that pieces of 1 to 9 bytes can
    // split a character between two feeds.
    const std::string seed = nativetest::BidAnswer({nativetest::TestBid{}}) +
                             "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80";
    for (int round = 0; round < 4000; ++round) {
        const std::string body = mutator.Mutate(seed);
        const char* charset = charsets[mutator.Below(std::size(charsets))];
        const std::string whole = TextDecoder::Decode(charset, body);
        ASSERT_TRUE(engine::Strings::IsValidUtf8(whole)) << "round " << round << " " << charset;
        // Fed in random pieces, the stream decodes to the same text.
        TextDecoder streamed(charset);
        // The step is inside the body. A piece is at least one byte, so the loop ends, and the
        // minimum keeps the last piece within the body.
        for (std::size_t at = 0; at < body.size();) {
            const std::size_t piece =
                std::min(body.size() - at, static_cast<std::size_t>(1 + mutator.Below(9)));
            streamed.Feed(std::string_view(body).substr(at, piece));
            at += piece;
        }
        // The stream has to learn that no more bytes follow before its text is compared, since the
        // body may stop in the middle of a character.
        streamed.Finish();
        ASSERT_EQ(streamed.text(), whole) << "round " << round << " " << charset;

        const std::string header = mutator.Mutate("application/json; charset=utf-8");
        const std::string name = RavoAds::ResponseCharset::FromContentType(header);
        // The mutated header can name any charset or none. Only UnknownCharset is accepted here,
        // and another exception fails the test.
        try {
            TextDecoder::Decode(name, body);
        } catch (const TextDecoder::UnknownCharset&) {
            // an unknown name is a read failure, reported as such
        }
    }
}

// The same inputs through the whole client: each load completes with an ad or without one,
// and never fails.
class ClientFuzzTest : public nativetest::NativeAdsTest {};

TEST_F(ClientFuzzTest, EveryAnswerEndsAsAnAdOrNoAd) {
    auto& core = RavoAds::RavoNativeAdsCore::Instance();
    core.region = "VN";
    auto init = core.InitAsync();
    ASSERT_TRUE(Until([&] { return init.IsCompleted(); }));
    network->Script("http://127.0.0.1/ad.pic",
                    nativetest::ScriptedReply::Respond(200, nativetest::Picture(8, 8, 10)));
    Mutator mutator(kSeed + 2);
    const std::vector<std::string> seeds = Seeds();
    int ads = 0;
    for (int round = 0; round < 250; ++round) {
        const std::string body =
            mutator.Mutate(seeds[static_cast<std::size_t>(mutator.Below(seeds.size()))]);
        // Set gives each round its own answer, and the header is mutated along with the body so
        // that odd content types meet odd bytes.
        network->Set(nativetest::kSingapore,
                     nativetest::ScriptedReply::Respond(
                         200, body, {{"Content-Type", mutator.Mutate("application/json")}}));
        std::shared_ptr<engine::Sprite> image;
        // The callback writes to a local by reference, so the round must not end before the task
        // has completed.
        auto task = core.LoadNativeAdsData(
            [&image](std::string, std::shared_ptr<engine::Sprite> i, std::string,
                     RavoAds::JsonDocument) { image = std::move(i); },
            0, round % 2 == 0);
        ASSERT_TRUE(Until([&] { return task.IsCompleted(); })) << "round " << round;
        ASSERT_TRUE(task.IsSucceeded()) << "round " << round;
        ads += task.Result() ? 1 : 0;
        // The picture is released every round. In a round that delivered none, the pointer passed
        // on is still null.
        RavoAds::ReleaseAdImage(image);
    }
    // Guards against an empty success: if every round ended without an ad, the checks above would
    // pass without an ad ever being loaded.
    EXPECT_GT(ads, 0) << "some mutations still hold an ad";
}

}  // namespace

// The native-ad client against the loopback exchange over real HTTP (the engine's HTTP client
// on libcurl): the request as it arrives, every kind of answer, pictures in both framings, and
// https with certificates made for the test.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ads/native/AdImage.h"
#include "ads/native/HttpHelper.h"
#include "ads/native/PlatformHttpTransport.h"
#include "ads/native/RavoNativeAdsCore.h"
#include "platform/engine/Strings.h"
#include "platform/render/ImageFileDecoder.h"
#include "platform/render/Texture2D.h"
#include "tests/ads/native/NativeAdsTest.h"
#include "tests/support/FakeRavoExchange.h"
#include "tests/support/TestCertificate.h"
#include "tests/support/TestImages.h"

namespace {

using engine::LogLevel;
using FakeExchange = testsupport::FakeRavoExchange;
using nativetest::TestBid;
using RavoAds::RavoNativeAdsCore;
using testsupport::LoopbackServer;
using testsupport::ScriptedAnswer;

// A file that cannot be opened reads as empty, so a missing golden file shows up as a failed
// comparison with the request body.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the client against loopback servers. The base fixture is set up first, then the transport
// and the three addresses are replaced by the real HTTP transport and the exchange's own URLs, all
// before the client initialises.
class ExchangeLoopbackTest : public nativetest::NativeAdsTest {
  protected:
    FakeExchange exchange;
    RavoNativeAdsCore& core = RavoNativeAdsCore::Instance();

    struct Outcome {
        bool delivered = false;
        std::string title;
        std::shared_ptr<engine::Sprite> image;
        std::string url;
    };

    void SetUp() override {
        NativeAdsTest::SetUp();
        environment().transport = std::make_shared<RavoAds::PlatformHttpTransport>();
        environment().indiaEndpoint = exchange.IndiaEndpoint();
        environment().singaporeEndpoint = exchange.SingaporeEndpoint();
        environment().addressEchoUrl = exchange.EchoUrl();
        // The pictures served here are real PNG files, so the runtime needs a decoder for image
        // files before the first load.
        engine::ImageFileDecoder::Install(*runtime);
        core.region = "VN";
        auto init = core.InitAsync();
        ASSERT_TRUE(Until([&] { return init.IsCompleted(); }));
    }

    // The callback shares ownership of the outcome, so one that arrives after the wait has timed
    // out still writes to live memory. The caller takes over the picture and has to release it.
    Outcome Load() {
        auto outcome = std::make_shared<Outcome>();
        auto task = core.LoadNativeAdsData(
            [outcome](std::string title, std::shared_ptr<engine::Sprite> image, std::string url,
                      RavoAds::JsonDocument) {
                outcome->title = std::move(title);
                outcome->image = std::move(image);
                outcome->url = std::move(url);
            },
            0, false);
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }, 15.0f));
        EXPECT_FALSE(task.IsFaulted());
        // The result is asked for only once the task has succeeded, so a timeout or a fault reads
        // as not delivered.
        outcome->delivered = task.IsSucceeded() && task.Result();
        return *outcome;
    }
};

TEST_F(ExchangeLoopbackTest, TheRequestArrivesAsTheGoldenBytes) {
    int next = 0;
    // Ids normally differ from run to run, which would make a byte comparison impossible. The
    // counter is padded to 32 characters: the first id is 31 zeros and a 1, the tenth is 30 zeros
    // and 10.
    environment().newGuid = [&next] {
        std::string id = std::to_string(++next);
        return std::string(32 - id.size(), '0') + id;
    };
    EXPECT_FALSE(Load().delivered);
    const auto posts = exchange.singapore.requests(FakeExchange::kPath);
    ASSERT_EQ(posts.size(), 1u);
    const testsupport::RecordedRequest& post = posts[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.body, ReadFile(std::string(GAME_TEST_DATA_DIR) + "/ravo/bid_request_wire.json"));
    EXPECT_EQ(post.Header("Content-Type"), "application/json");
    EXPECT_EQ(post.Header("Content-Length"), std::to_string(post.body.size()));
    EXPECT_FALSE(post.HasHeader("Accept-Encoding"));
    // libcurl can add this header by itself to larger POST bodies, so its absence has to be
    // checked on the wire.
    EXPECT_FALSE(post.HasHeader("Expect"));
    EXPECT_FALSE(post.HasHeader("User-Agent")) << "plain http keeps the client's defaults";
    EXPECT_EQ(exchange.Hits("/ip"), 1u) << "the address comes from the echo";
    // Region "VN" belongs to the Singapore endpoint, so the India server must stay untouched.
    EXPECT_EQ(exchange.india.requestCount(FakeExchange::kPath), 0u);
}

// Each answer is checked by its delivery, its exact events and its warning. The dividing line is
// whether a usable reply came: an empty body, 400 and 503 count as offline, while text that cannot
// be parsed is simply no ad.
TEST_F(ExchangeLoopbackTest, EachKindOfAnswer) {
    const std::string bid = nativetest::BidAnswer({exchange.Bid(1)});
    // The 302 carries a body and a Location. The body is treated as the answer and logged with a
    // warning, and as it is not JSON no ad comes of it. The hit count at the end shows that the
    // target was never asked for.
    ScriptedAnswer redirect = ScriptedAnswer::Text(302, "moved elsewhere");
    redirect.headers.emplace_back("Location", exchange.Url("/elsewhere"));
    // The bytes contain zeros, so the length is given explicitly; without it the string would end
    // at the first zero.
    ScriptedAnswer gzip = ScriptedAnswer::Bytes(
        std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\x56\x4a\xad\x28\x51\xb2\xaa"
                    "\xae\xad\x05\x00\x52\x2a\x0d\x5e\x0a\x00\x00\x00",
                    30),
        "application/json");
    gzip.headers.emplace_back("Content-Encoding", "gzip");  // {"ext":{}}: no bid, but readable
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        bool delivered;
        std::vector<std::string> events;  // after the Request event
        bool warning = false;
        // Set only for the gzip case, where the events alone could not tell a decoded body without
        // a bid from unreadable bytes.
        std::string response = {};  // the answer's text as logged, when it matters
    };
    const std::string offline = "Ad:FailedShow:OfferWall:Ravo:Icon:Offline";
    const std::string show = "Ad:Show:OfferWall:Ravo:Icon";
    const Case cases[] = {
        {"a bid", ScriptedAnswer::Json(bid), true, {show}},
        {"no bid", ScriptedAnswer::Json("{\"id\":\"x\",\"seatbid\":[],\"nbr\":2}"), false, {}},
        {"no bid with ext", ScriptedAnswer::Json("{\"ext\":{\"reason\":\"no fill\"}}"), false, {}},
        {"empty", ScriptedAnswer::Json(""), false, {offline}},
        {"4xx", ScriptedAnswer::Status(400), false, {offline}},
        {"5xx", ScriptedAnswer::Status(503), false, {offline}},
        {"3xx with a body", redirect, false, {}, true},
        {"malformed JSON", ScriptedAnswer::Json("{\"seatbid\":[{\"bid\":[{\"price\""), false, {}},
        {"gzip though not asked", gzip, false, {}, false, "{\"ext\":{}}"},
        {"slow", ScriptedAnswer::Json(bid).After(std::chrono::milliseconds(400)), true, {show}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exchange.Script(c.answer);
        analytics().ClearEvents();
        log.clear();
        Outcome outcome = Load();
        EXPECT_EQ(outcome.delivered, c.delivered);
        // Every load reports its request first, whatever follows, so the table lists only what
        // comes after it.
        std::vector<std::string> expected{"Ad:Request:OfferWall:Ravo:Icon"};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(AdEvents(), expected);
        // Compared in both directions: the redirect must log this warning and no other answer may.
        EXPECT_EQ(log.contains(LogLevel::Warning, "StautCode:Found   Context:moved elsewhere"),
                  c.warning);
        if (!c.response.empty()) {
            EXPECT_TRUE(log.hasLine(LogLevel::Info, "Response   " + c.response));
        }
        RavoAds::ReleaseAdImage(outcome.image);
    }
    EXPECT_EQ(exchange.Hits("/elsewhere"), 0u) << "redirects are not followed";
}

// A connection that breaks is offline. (The client may send once more on a fresh connection
// when a kept-alive one turns out dead, so the exchange breaks every one here.)
TEST_F(ExchangeLoopbackTest, ABrokenOrRefusedConnectionIsOffline) {
    // Close and Garbage stand for a connection that ends and a reply that is not HTTP. Both must
    // end as offline, just like an error status.
    for (const auto kind : {ScriptedAnswer::Kind::Close, ScriptedAnswer::Kind::Garbage}) {
        analytics().ClearEvents();
        exchange.AnswerWith(ScriptedAnswer::Of(kind));
        EXPECT_FALSE(Load().delivered);
        EXPECT_EQ(AdEvents().back(), "Ad:FailedShow:OfferWall:Ravo:Icon:Offline");
    }
    analytics().ClearEvents();
    // A port that refuses connections tests the failure before any request is sent, where the two
    // kinds above fail after connecting.
    environment().singaporeEndpoint =
        "http://127.0.0.1:" + std::to_string(LoopbackServer::RefusingPort()) + FakeExchange::kPath;
    EXPECT_FALSE(Load().delivered);
    EXPECT_EQ(AdEvents().back(), "Ad:FailedShow:OfferWall:Ravo:Icon:Offline");
}

TEST_F(ExchangeLoopbackTest, TitlesInEveryCharset) {
    TestBid bid = exchange.Bid(1);
    bid.title = "Caf\xC3\xA9 \xE4\xB8\xAD";
    const std::string utf8 = nativetest::BidAnswer({bid});
    std::string utf16;  // the same answer in UTF-16LE, with its byte-order mark
    utf16 += "\xFF\xFE";
    // The step is taken inside the loop because characters differ in length: U+00E9 advances by 2
    // bytes and is written as E9 00, U+4E2D advances by 3 and is written as 2D 4E. Only one unit
    // is written per character, so this holds up to U+FFFF; a title with an emoji would need
    // surrogate pairs.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto d = engine::Strings::DecodeUtf8(utf8, i);
        utf16 += static_cast<char>(d.codePoint & 0xFF);
        utf16 += static_cast<char>((d.codePoint >> 8) & 0xFF);
        i += d.length;
    }
    struct Case {
        const char* contentType;
        std::string body;
    };
    // The last case labels UTF-16 text as ISO-8859-1 and still expects the right title, so the
    // byte-order mark outranks the charset in the header.
    for (const Case& c :
         {Case{"application/json", utf8}, Case{"application/json; charset=utf-8", utf8},
          Case{"text/plain; charset=utf-16", utf16},
          Case{"text/plain; charset=ISO-8859-1", utf16}}) {
        SCOPED_TRACE(c.contentType);
        exchange.Script(ScriptedAnswer::Bytes(c.body, c.contentType));
        Outcome outcome = Load();
        EXPECT_TRUE(outcome.delivered);
        EXPECT_EQ(outcome.title, bid.title);
        RavoAds::ReleaseAdImage(outcome.image);
    }
    exchange.Script(ScriptedAnswer::Bytes(utf8, "application/json; charset=klingon"));
    EXPECT_FALSE(Load().delivered) << "an unknown charset reads nothing";
}

TEST_F(ExchangeLoopbackTest, PicturesArriveWholeInBothFramings) {
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with a length");
        // Each framing has a path of its own, so the count of one request below is not blurred by
        // the other turn.
        const std::string path = chunked ? "/pic/chunked.png" : "/pic/length.png";
        exchange.ServePicture(path, 1024, 1024, chunked);
        exchange.AnswerWith({exchange.Bid(1, path)});
        Outcome outcome = Load();
        ASSERT_TRUE(outcome.delivered);
        ASSERT_TRUE(outcome.image);
        EXPECT_EQ(outcome.image->texture()->width(), 1024);
        EXPECT_EQ(outcome.image->texture()->height(), 1024);
        EXPECT_TRUE(log.hasLine(LogLevel::Info, "width:1024   height:1024"));
        const auto got = exchange.singapore.requests(path);
        ASSERT_EQ(got.size(), 1u);
        RavoAds::ReleaseAdImage(outcome.image);
    }
    const auto png = testsupport::TestImages::Png(1024, 1024, 20, 120, 220);
    // Guards the premise of the test: a picture that fitted into a single read would pass even if
    // later parts were lost.
    EXPECT_GT(png.size(), 2048u) << "larger than one read";
}

TEST_F(ExchangeLoopbackTest, APictureThatIsNoImageGivesNone) {
    // The content type claims a PNG while the body is a page, so the decision has to come from the
    // bytes.
    exchange.singapore.Route("GET", "/pic/page.png", [](const auto&) {
        return ScriptedAnswer::Bytes("<html>not a picture</html>", "image/png");
    });
    exchange.AnswerWith({exchange.Bid(1, "/pic/page.png")});
    const int textures = engine::Texture2D::liveCount();
    Outcome outcome = Load();
    EXPECT_TRUE(outcome.delivered);
    EXPECT_FALSE(outcome.image);
    // An unchanged count shows that the failed decoding left no texture behind.
    EXPECT_EQ(engine::Texture2D::liveCount(), textures);
}

// https: the fixed settings go on the wire, and only a certificate chain the client trusts,
// that no revocation list revokes, is accepted.
class NativeTlsTest : public nativetest::NativeAdsTest {
  protected:
    testsupport::TestCertificate certificate;
    // Built from the certificate's files, so it must stay declared after the certificate: members
    // are constructed in this order and destroyed in reverse.
    LoopbackServer server{{certificate.certificateFile(), certificate.privateKeyFile()}};

    void SetUp() override {
        NativeAdsTest::SetUp();
        environment().transport = std::make_shared<RavoAds::PlatformHttpTransport>();
        server.Route("GET", "/imp", [](const auto&) { return ScriptedAnswer::Text(200, "seen"); });
    }
    // An empty optional means the request failed, which is how a rejected certificate shows up
    // here.
    std::optional<std::string> Get() {
        auto task = RavoAds::HttpHelper::Instance().GetString(server.baseUrl() + "/imp");
        EXPECT_TRUE(Until([&] { return task.IsCompleted(); }, 15.0f));
        return task.Result();
    }
};

// The steps build on each other: no trusted authority, then the right one, then a list without
// revocations, then one that revokes the certificate. The authority stays set, so the last failure
// can only come from the revocation.
TEST_F(NativeTlsTest, OnlyTrustedUnrevokedCertificatesPass) {
    // Searching backwards from position 0 makes this a starts-with test. It ensures the server
    // really speaks https before trust is judged.
    ASSERT_EQ(server.baseUrl().rfind("https://127.0.0.1:", 0), 0u);
    EXPECT_EQ(Get(), std::nullopt) << "a certificate the system does not trust";
    EXPECT_TRUE(log.contains(LogLevel::Error, "GET https://127.0.0.1:"));

    environment().caFile = certificate.authorityFile();
    EXPECT_EQ(Get(), "seen");
    const auto requests = server.requests("/imp");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().Header("User-Agent"), RavoAds::HttpHelper::kUserAgent);
    EXPECT_EQ(requests.back().Header("Connection"), "close");

    environment().crlFile = certificate.RevocationListFile(false);
    EXPECT_EQ(Get(), "seen") << "checked against a list that revokes nothing";
    environment().crlFile = certificate.RevocationListFile(true);
    log.clear();
    EXPECT_EQ(Get(), std::nullopt) << "a revoked certificate";
    // The log was cleared just before, so one rejected request accounts for both error lines.
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

}  // namespace
